#include "game/devices/TowerScanMachine.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerScanMachine::Start() { Tower::Start(); }
void TowerScanMachine::SetStats() {}
void TowerScanMachine::LevelUp() { Tower::LevelUp(); }
std::string TowerScanMachine::GetDescription(int) const { return {}; }
const TowerConfig* TowerScanMachine::GetConfig(int) { return nullptr; }
void TowerScanMachine::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerScanMachine::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
