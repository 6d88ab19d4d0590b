#include "game/level/Gameplay.h"

#include <nlohmann/json.hpp>

#include "game/level/LevelContent.h"

namespace game {

bool Gameplay::isWin = false;
bool Gameplay::isDrag = false;

Gameplay::Gameplay() {}
Gameplay* Gameplay::Current() { return hasInstance() ? instance() : nullptr; }
void Gameplay::CreateActors() {}
void Gameplay::TickNightClocks() {}
Cell* Gameplay::FirstEmptyCellOfPlayer() const { return nullptr; }
void Gameplay::OnStart() {}
void Gameplay::OnReaddy() {}
void Gameplay::OnPlay() {}
void Gameplay::InitBoss() {}
void Gameplay::SpawnBoss() {}
std::vector<engine::Handle<Boss>> Gameplay::BossTemps(const std::vector<engine::Handle<Boss>>&) {
    return {};
}
void Gameplay::GetAmountTotalBoss() {}
void Gameplay::CheckWinKillBoss(Boss&) {}
void Gameplay::EndGame(bool) {}
Character* Gameplay::GetCharacter(const SkinConfig&) { return nullptr; }
bool Gameplay::IsSkillTree(SkillTreeType) const { return false; }
const SkillTreeConfig* Gameplay::GetSkillTreeConfig(SkillTreeType) const { return nullptr; }
int Gameplay::GetAmountSkillTree(SkillTreeType) const { return 0; }
int Gameplay::SkillValue(SkillTreeType) const { return 0; }
void Gameplay::BuildTowerGun() {}
void Gameplay::Cheat() {}
bool Gameplay::Inspect(nlohmann::json&) const { return false; }
void Gameplay::Start() {}
void Gameplay::Update() {}

}  // namespace game
