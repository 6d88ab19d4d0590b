#pragma once

#include <string>
#include <vector>

#include "game/devices/LeveledTower.h"

namespace game {

struct TowerScanMachineConfig : TowerConfig {
    float percentReduceHPBoss = 0;
};

/// A boss attacking the door from outside loses a percentage of its maximum hit points.
class TowerScanMachine : public LeveledTower<TowerScanMachineConfig> {
public:
    float percentHPBoss() const { return _percentHPBoss; }

    void SetStats() override;
    std::string GetDescription(int level) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerScanMachineConfig& config) const override;

private:
    float _percentHPBoss = 0;
};

}  // namespace game
