#include "game/devices/FreezeAllBoss.h"

#include "game/level/Boss.h"
#include "game/level/Gameplay.h"

namespace game {

void FreezeAllBoss::Apply(Gameplay& gameplay, float seconds) {
    const auto roster = gameplay.bosses;  // a stun may change the roster
    for (const auto& handle : roster)
        if (Boss* boss = handle.Get()) boss->OnStunned(seconds);
}

}  // namespace game
