/*
 * Pays gold on a timer: SetStats copies the current level's amount into _goldCollect, and Update
 * adds it to the owner's gold with a popup once the interval has passed.
 */
#include "game/devices/TowerATM.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/level/Character.h"
#include "game/level/Gameplay.h"

namespace game {

namespace {

constexpr float kPayInterval = 1.0f;  // seconds between payouts

}  // namespace

void TowerATM::ReadLevel(TowerRecord& record, TowerATMConfig& config) const {
    record.Int("goldCollect", config.goldCollect);
}

void TowerATM::SetStats() {
    _goldCollect = CurrentValue(&TowerATMConfig::goldCollect);
}

void TowerATM::Update() {
    Tower::Update();
    if (!room) return;
    _countTime += engine::Engine::Get().time().deltaTime();
    if (_countTime < kPayInterval) return;
    // Reset before the owner check, so seconds without an owner are not saved up for a later
    // payout.
    _countTime = 0.0f;
    Character* o = owner();
    if (!o) return;  // nobody works in the room: nobody to pay
    int amount = _goldCollect;
    // Only the Atm4 kind gets the skill bonus; the cast drops a fraction, so 2.9 would add 2.
    if (type == TowerType::Atm4) amount += static_cast<int>(PlayerSkillBonus(SkillTreeType::ATM4));
    o->gold += amount;
    if (Gameplay* gameplay = Gameplay::Current())
        gameplay->fx().GoldPopup(transform().position().xy(), amount);
}

std::string TowerATM::GetDescription(int lvl) const {
    const TowerATMConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return fmt::format("获得金币: <color=#{0}>{1}</color>金币/s", ColorText(), c->goldCollect);
}

}  // namespace game
