#include "game/devices/TowerRepairEngine.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerRepairEngine::Start() { Tower::Start(); }
void TowerRepairEngine::SetStats() {}
void TowerRepairEngine::LevelUp() { Tower::LevelUp(); }
std::string TowerRepairEngine::GetDescription(int) const { return {}; }
const TowerConfig* TowerRepairEngine::GetConfig(int) { return nullptr; }
void TowerRepairEngine::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerRepairEngine::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
