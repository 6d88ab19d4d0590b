#pragma once

#include <string>

namespace game {

/// One computer level.
struct ComputerConfig {
    std::string avatar;
    std::string skin;
    int goldPrice = 0;  // price of upgrading to this level
    int energyPrice = 0;
    int gold = 0;           // paid per second at this level
    bool require = false;   // upgrading here needs the owner's door ...
    int levelRequire = 0;   // ... at this level number (1-based) or higher
};

}  // namespace game
