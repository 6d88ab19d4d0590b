#pragma once

#include <string>
#include <vector>

namespace game {

/// One night.
struct LevelConfig {
    std::string map;       // MapTemplate name
    int survivor = 0;      // number shown on the night's button
    float time = 150.0f;   // survival time, seconds
    std::vector<std::string> bosses;  // BossTemplate keys, one entry per boss to create

    bool empty() const { return map.empty(); }
};

}  // namespace game
