#include "game/devices/TowerTrap.h"

#include <nlohmann/json.hpp>

#include "game/level/Boss.h"

namespace game {

void TowerTrap::Start() { Tower::Start(); }
void TowerTrap::OnDestroy() {}
void TowerTrap::Active(Boss&) {}
void TowerTrap::Arm() {}
void TowerTrap::GoIdle() {}
void TowerTrap::SetStats() {}
void TowerTrap::LevelUp() { Tower::LevelUp(); }
std::string TowerTrap::GetDescription(int) const { return {}; }
const TowerConfig* TowerTrap::GetConfig(int) { return nullptr; }
void TowerTrap::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerTrap::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
