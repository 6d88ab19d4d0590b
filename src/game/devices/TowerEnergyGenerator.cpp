/*
 * Pays energy on a timer: SetStats copies the current level's amount into _energy, and Update adds
 * it to the owner's energy and plays the payout animation.
 */
#include "game/devices/TowerEnergyGenerator.h"

#include <spdlog/fmt/fmt.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/level/Character.h"
#include "game/level/Gameplay.h"

namespace game {

namespace {

constexpr float kPayInterval = 1.0f;  // seconds between payouts
constexpr const char* kPayAnim = "Idle";

}  // namespace

void TowerEnergyGenerator::ReadLevel(TowerRecord& record, TowerEnergyMachineConfig& config) const {
    record.Int("energy", config.energy);
}

void TowerEnergyGenerator::SetStats() {
    _energy = CurrentValue(&TowerEnergyMachineConfig::energy);
}

void TowerEnergyGenerator::Update() {
    Tower::Update();
    _countTime += engine::Engine::Get().time().deltaTime();
    if (_countTime < kPayInterval) return;
    // Reset before the room check: the timer also runs without a room, so the first payout after
    // getting one can come in less than a full interval.
    _countTime = 0.0f;
    if (!room) return;
    if (Character* o = owner()) {
        o->energy += _energy;
        if (Gameplay* gameplay = Gameplay::Current())
            gameplay->fx().EnergyPopup(transform().position().xy(), _energy);
    }
    // Outside the owner check, so the animation plays in a room without an owner too.
    if (engine::SkeletonAnimation* s = skeleton()) s->SetAnimation(0, kPayAnim, false);
}

std::string TowerEnergyGenerator::GetDescription(int lvl) const {
    const TowerEnergyMachineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("获得能量:") + "\n" +
           fmt::format("<color=#{0}>{1}</color> 能量/s", ColorText(), c->energy);
}

}  // namespace game
