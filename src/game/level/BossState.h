/*
 * Gives the boss's states fixed numbers and declares their conversion to text.
 */
#pragma once

namespace game {

enum class BossState : int {
    Idle = 0,
    MoveToTarget = 1,
    Dead = 2,
    MoveToRecoverHP = 3,
    RecoverHP = 4,
    Freeze = 5,
    Stun = 6,
    Attack = 7,
};

const char* ToString(BossState state);

}  // namespace game
