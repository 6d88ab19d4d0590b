#include "game/devices/TowerSiren.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerSiren::Start() { Tower::Start(); }
void TowerSiren::Update() { Tower::Update(); }
void TowerSiren::OnDestroy() {}
void TowerSiren::Active(float) {}
void TowerSiren::SetStats() {}
void TowerSiren::LevelUp() { Tower::LevelUp(); }
std::string TowerSiren::GetDescription(int) const { return {}; }
const TowerConfig* TowerSiren::GetConfig(int) { return nullptr; }
void TowerSiren::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerSiren::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
