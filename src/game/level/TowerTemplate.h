#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/level/TowerType.h"

namespace game {

/// An authored device kind: what `Cell::BuildTower` creates a device from. Values that are the
/// same at every level live here; the per-level records stay as JSON and each kind reads its own
/// record type from them when a device is created.
struct TowerTemplate {
    TowerType type = TowerType::Gun;
    std::string name;        // display name ("Energy Generator")
    std::string icon;        // build-panel icon
    int amountLimit = 1;     // how many of this kind one room may hold
    float attackSpeed = 1.0f;   // gun: seconds between shots
    std::string boneName = "aim";  // gun: aiming bone
    float timeCoolDown = 0.0f;  // cooldown devices and trap, seconds
    float timeActive = 0.0f;    // fridge: active window, seconds
    float timeShock = 0.0f;     // shock engine: stun seconds
    float timeTrap = 0.0f;      // trap: hold seconds
    float percentHP = 0.0f;     // death machine: boss hit-point threshold, percent
    std::vector<nlohmann::json> levels;  // per-level records, index = level
};

}  // namespace game
