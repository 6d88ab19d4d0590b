#pragma once

namespace game {

/// One boss level.
struct BossConfig {
    float hp = 0.0f;      // maximum hit points
    float damage = 0.0f;  // per strike on a door
};

}  // namespace game
