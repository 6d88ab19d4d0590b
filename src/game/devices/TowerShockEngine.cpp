#include "game/devices/TowerShockEngine.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerShockEngine::Start() { Tower::Start(); }
void TowerShockEngine::Update() { Tower::Update(); }
void TowerShockEngine::Active() {}
void TowerShockEngine::SetStats() {}
void TowerShockEngine::LevelUp() { Tower::LevelUp(); }
std::string TowerShockEngine::GetDescription(int) const { return {}; }
const TowerConfig* TowerShockEngine::GetConfig(int) { return nullptr; }
void TowerShockEngine::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerShockEngine::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
