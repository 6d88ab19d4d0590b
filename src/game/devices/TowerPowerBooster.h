#pragma once

#include <string>
#include <vector>

#include "game/devices/LeveledTower.h"

namespace game {

struct TowerPowerBoosterConfig : TowerConfig {
    int increaseAttackSpeed = 0;
};

/// Shortens the gun interval while the gun's target hunts the player.
class TowerPowerBooster : public LeveledTower<TowerPowerBoosterConfig> {
public:
    float increase() const { return _increase; }

    void SetStats() override;
    std::string GetDescription(int level) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerPowerBoosterConfig& config) const override;

private:
    float _increase = 0;
};

}  // namespace game
