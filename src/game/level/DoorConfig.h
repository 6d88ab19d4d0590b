#pragma once

#include <string>

namespace game {

/// One door level.
struct DoorConfig {
    std::string avatar;
    std::string skin;
    int goldPrice = 0;  // price of upgrading to this level
    int energyPrice = 0;
    float hp = 0.0f;       // maximum hit points
    float hpRegen = 0.0f;  // hit points regained per second
};

}  // namespace game
