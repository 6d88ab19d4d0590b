#pragma once

#include <cstdint>
#include <string>

namespace game {

/// The global tuning record (assets/data/factory.json).
struct FactoryConfig {
    float speedMove = 5.0f;  // walking speed of the player and bots; bosses walk 1.5 times this
    float hpBossLow = 20.0f; // percent of max hit points at or below which a hit boss retreats
    int64_t timeResetDailyGift = 86400;  // seconds between daily gifts
    std::string colorTextEquipment = "FFD700";  // hex colour (no '#') for description values
    std::string sfxButtonClick = "audio/click.wav";
};

}  // namespace game
