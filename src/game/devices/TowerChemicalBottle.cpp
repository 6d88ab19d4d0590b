#include "game/devices/TowerChemicalBottle.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerChemicalBottle::Start() { Tower::Start(); }
void TowerChemicalBottle::SetStats() {}
void TowerChemicalBottle::LevelUp() { Tower::LevelUp(); }
std::string TowerChemicalBottle::GetDescription(int) const { return {}; }
const TowerConfig* TowerChemicalBottle::GetConfig(int) { return nullptr; }
void TowerChemicalBottle::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerChemicalBottle::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
