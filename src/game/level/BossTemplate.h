#pragma once

#include <string>
#include <vector>

#include "game/level/BossConfig.h"

namespace game {

/// An authored boss kind: what a `Boss` is created from.
struct BossTemplate {
    std::string key;   // how nights refer to it ("zombie")
    int id = 0;        // bosses of one kind share an id
    std::string name;  // display name
    std::string skin;  // skeleton skin
    float attackSpeed = 0.5f;  // seconds between strikes
    std::vector<BossConfig> configs;  // index = level
};

}  // namespace game
