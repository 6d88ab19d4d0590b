#include "game/devices/TowerNavigationSystem.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerNavigationSystem::Start() { Tower::Start(); }
void TowerNavigationSystem::SetStats() {}
void TowerNavigationSystem::LevelUp() { Tower::LevelUp(); }
std::string TowerNavigationSystem::GetDescription(int) const { return {}; }
const TowerConfig* TowerNavigationSystem::GetConfig(int) { return nullptr; }
void TowerNavigationSystem::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerNavigationSystem::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
