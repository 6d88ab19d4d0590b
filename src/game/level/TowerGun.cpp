#include "game/level/TowerGun.h"

#include <nlohmann/json.hpp>

#include "game/level/Boss.h"

namespace game {

void TowerGun::SetStats() {}
void TowerGun::CheckAttackSpeed() {}
Boss* TowerGun::GetBossInRangeAttack() const { return nullptr; }
void TowerGun::Attack() {}
void TowerGun::AnimIdle() {}
void TowerGun::DoubleDamage(float) {}
void TowerGun::LevelUp() { Tower::LevelUp(); }
std::string TowerGun::GetDescription(int) const { return {}; }
const TowerConfig* TowerGun::GetConfig(int) { return nullptr; }
void TowerGun::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerGun::IsDoneRequire() { return false; }
bool TowerGun::Inspect(nlohmann::json&) const { return false; }
void TowerGun::Start() { Tower::Start(); }
void TowerGun::Update() { Tower::Update(); }

}  // namespace game
