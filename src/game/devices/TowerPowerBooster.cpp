#include "game/devices/TowerPowerBooster.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerPowerBooster::Start() { Tower::Start(); }
void TowerPowerBooster::SetStats() {}
void TowerPowerBooster::LevelUp() { Tower::LevelUp(); }
std::string TowerPowerBooster::GetDescription(int) const { return {}; }
const TowerConfig* TowerPowerBooster::GetConfig(int) { return nullptr; }
void TowerPowerBooster::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerPowerBooster::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
