#include "game/devices/TowerATM.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerATM::Start() { Tower::Start(); }
void TowerATM::Update() { Tower::Update(); }
void TowerATM::SetStats() {}
void TowerATM::LevelUp() { Tower::LevelUp(); }
std::string TowerATM::GetDescription(int) const { return {}; }
const TowerConfig* TowerATM::GetConfig(int) { return nullptr; }
void TowerATM::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerATM::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
