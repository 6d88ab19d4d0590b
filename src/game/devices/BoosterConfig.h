#pragma once

#include <string>

#include "game/devices/BoosterType.h"

namespace game {

/// One booster as authored in the booster list (assets/data/boosters.json): its look and text
/// in the shop and the bar, its price, how long it acts and how long its button cools down.
struct BoosterConfig {
    BoosterType type = BoosterType::FreezeAllBoss;
    std::string icon;         // image path under the assets folder (button and shop icon)
    std::string name;         // short label under the button and in the shop
    std::string description;  // shop text, shown as authored
    int price = 0;            // gems per unit in the shop
    int timeActive = 0;       // seconds the effect lasts (Lightning: number of strikes)
    int coolDown = 0;         // seconds before the button in a night can be used again
};

}  // namespace game
