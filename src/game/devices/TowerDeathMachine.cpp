#include "game/devices/TowerDeathMachine.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerDeathMachine::Start() { Tower::Start(); }
void TowerDeathMachine::Update() { Tower::Update(); }
void TowerDeathMachine::Active() {}
void TowerDeathMachine::SetStats() {}
void TowerDeathMachine::LevelUp() { Tower::LevelUp(); }
std::string TowerDeathMachine::GetDescription(int) const { return {}; }
const TowerConfig* TowerDeathMachine::GetConfig(int) { return nullptr; }
void TowerDeathMachine::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerDeathMachine::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
