#include "game/level/Tower.h"

#include <nlohmann/json.hpp>

#include "game/level/TowerTemplate.h"

namespace game {

void Tower::LevelUp() {}
std::string Tower::GetDescription(int) const { return {}; }
const TowerConfig* Tower::GetConfig(int) { return nullptr; }
void Tower::Configure(const TowerTemplate&) {}
bool Tower::IsDoneRequire() { return false; }
bool Tower::IsEnoughResource() { return false; }
void Tower::InitSkin() {}
float Tower::scaleIn() const { return 1.0f; }
bool Tower::Inspect(nlohmann::json&) const { return false; }
void Tower::Start() {}
void Tower::Update() {}
bool Tower::ownerIsPlayer() const { return false; }

}  // namespace game
