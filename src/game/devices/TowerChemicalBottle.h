/*
 * Carries the percentage from the level record to increase(): SetStats refreshes the copy at start
 * and after each level-up, so it reads 0 until the device has started.
 */
#pragma once

#include <string>
#include <vector>

#include "game/devices/LeveledTower.h"

namespace game {

struct TowerChemicalBottleConfig : TowerConfig {
    int increaseAttackSpeed = 0;
};

/// Shortens the room's gun interval by a percentage.
class TowerChemicalBottle : public LeveledTower<TowerChemicalBottleConfig> {
public:
    float increase() const { return _increase; }

    void SetStats() override;
    std::string GetDescription(int level) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerChemicalBottleConfig& config) const override;

private:
    float _increase = 0;
};

}  // namespace game
