#include "game/devices/TowerFridge.h"

#include <nlohmann/json.hpp>

namespace game {

void TowerFridge::Start() { Tower::Start(); }
void TowerFridge::Update() { Tower::Update(); }
void TowerFridge::OnDestroy() {}
void TowerFridge::Active() {}
void TowerFridge::SetStats() {}
void TowerFridge::LevelUp() { Tower::LevelUp(); }
std::string TowerFridge::GetDescription(int) const { return {}; }
const TowerConfig* TowerFridge::GetConfig(int) { return nullptr; }
void TowerFridge::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }
bool TowerFridge::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
