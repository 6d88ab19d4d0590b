#pragma once

#include <string>
#include <vector>

#include "game/devices/LeveledTower.h"

namespace game {

struct TowerATMConfig : TowerConfig {
    int goldCollect = 0;
};

/// Cash machine (kinds Atm1 to Atm4): pays its room's character gold every second.
class TowerATM : public LeveledTower<TowerATMConfig> {
public:
    /// The level list (`_configs`) under this kind's own name.
    std::vector<TowerATMConfig>& _configATMs = _configs;
    int goldCollect() const { return _goldCollect; }

    void SetStats() override;
    std::string GetDescription(int level) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerATMConfig& config) const override;
    void Update() override;

private:
    int _goldCollect = 0;
    float _countTime = 0.0f;  // seconds since the last payout
};

}  // namespace game
