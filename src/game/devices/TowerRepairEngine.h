#pragma once

#include <string>
#include <vector>

#include "game/devices/LeveledTower.h"

namespace game {

struct TowerRepairEngineConfig : TowerConfig {
    float percentHPDoor = 0;
};

/// Adds a percentage of the door's maximum hit points to its regeneration each second.
class TowerRepairEngine : public LeveledTower<TowerRepairEngineConfig> {
public:
    /// The level list (`_configs`) under this kind's own name.
    std::vector<TowerRepairEngineConfig>& _configRepairEngines = _configs;
    float percentHPDoor() const { return _percentHPDoor; }

    void SetStats() override;
    std::string GetDescription(int level) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerRepairEngineConfig& config) const override;

private:
    float _percentHPDoor = 0;
};

}  // namespace game
