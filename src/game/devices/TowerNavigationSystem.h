/*
 * Declares a device whose per-level records each hold one percentage, and which keeps the current
 * level's value ready to be read.
 */
#pragma once

#include <string>
#include <vector>

#include "game/devices/LeveledTower.h"

namespace game {

struct TowerNavigationSystemConfig : TowerConfig {
    float percentAttackRange = 0;
};

/// Extends the room's gun range by a percentage.
class TowerNavigationSystem : public LeveledTower<TowerNavigationSystemConfig> {
public:
    float percentAttackRange() const { return _percentAttackRange; }

    void SetStats() override;
    std::string GetDescription(int level) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerNavigationSystemConfig& config) const override;

private:
    // Stays 0 until SetStats copies in the current level's value.
    float _percentAttackRange = 0;
};

}  // namespace game
