#include "game/devices/TowerEnergyGenerator.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerEnergyGenerator::Start() { Tower::Start(); }
void TowerEnergyGenerator::Update() { Tower::Update(); }
void TowerEnergyGenerator::SetStats() {}
void TowerEnergyGenerator::LevelUp() { Tower::LevelUp(); }
std::string TowerEnergyGenerator::GetDescription(int) const { return {}; }
const TowerConfig* TowerEnergyGenerator::GetConfig(int) { return nullptr; }
void TowerEnergyGenerator::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerEnergyGenerator::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
