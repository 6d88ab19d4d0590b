#pragma once

#include <string>
#include <vector>

#include "game/devices/LeveledTower.h"

namespace game {

struct TowerEnergyMachineConfig : TowerConfig {
    int energy = 0;
};

/// Pays its room's character energy every second.
class TowerEnergyGenerator : public LeveledTower<TowerEnergyMachineConfig> {
public:
    /// The level list (`_configs`) under this kind's own name.
    std::vector<TowerEnergyMachineConfig>& _configEnergyMachines = _configs;
    int energy() const { return _energy; }

    void SetStats() override;
    std::string GetDescription(int level) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerEnergyMachineConfig& config) const override;
    void Update() override;

private:
    int _energy = 0;
    float _countTime = 0.0f;  // seconds since the last payout
};

}  // namespace game
