#include "game/level/Bot.h"

#include "game/level/Computer.h"

namespace game {

void Bot::Start() { Character::Start(); }
void Bot::Update() {}
void Bot::Active() {}
void Bot::AIBot() {}
void Bot::BuildTower() {}
void Bot::BuildTower(TowerType) {}
void Bot::UpgradeDoor() {}
void Bot::UpgradeComputer() {}
void Bot::FindWorkplace() {}
void Bot::SetWorkplace(Computer*) {}
void Bot::OnWorking() { Character::OnWorking(); }
bool Bot::Inspect(nlohmann::json& out) const { return Character::Inspect(out); }

}  // namespace game
