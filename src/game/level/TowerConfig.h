#pragma once

#include <string>

namespace game {

/// The part of every device's per-level record that all kinds share.
struct TowerConfig {
    std::string avatar;  // picture shown by the build and upgrade panels
    std::string skin;    // the device skeleton's skin at this level
    int goldPrice = 0;   // price to build (level 0) or to upgrade to this level
    int energyPrice = 0;
    int goldRemove = 0;  // gold returned when removed at this level
};

/// The gun's per-level record.
struct TowerGunConfig : TowerConfig {
    std::string bullet;       // bullet look
    float damage = 0.0f;      // per bullet
    float attackRange = 0.0f; // world units (the gun adds 0.5)
    bool require = false;     // upgrading here needs an energy generator ...
    int levelRequire = 0;     // ... of this level number (1-based) or higher in the room
};

}  // namespace game
