/*
 * Picks the bosses that lightning hits and gives each its own LightningStrike, which then runs
 * independently. The check and the use test the same state, MoveToTarget.
 */
#include "game/devices/Lightning.h"

#include "engine/core/GameObject.h"
#include "game/devices/LightningStrike.h"
#include "game/level/Boss.h"
#include "game/level/Gameplay.h"

namespace game {

bool Lightning::AnyBossOnWay(const Gameplay& gameplay) {
    for (const auto& handle : gameplay.bosses)
        if (const Boss* boss = handle.Get(); boss && boss->state == BossState::MoveToTarget)
            return true;
    return false;
}

void Lightning::Apply(Gameplay& gameplay, float strikes) {
    const auto roster = gameplay.bosses;  // the first strike may kill a boss
    for (const auto& handle : roster) {
        Boss* boss = handle.Get();
        // Tested once, here: a boss that changes state later keeps its routine.
        if (!boss || boss->state != BossState::MoveToTarget) continue;
        LightningStrike::Start(*boss, strikes);
    }
}

}  // namespace game
