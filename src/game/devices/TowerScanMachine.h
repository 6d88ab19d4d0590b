#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerScanMachineConfig : TowerConfig {
    float percentReduceHPBoss = 0;
};

/// A boss attacking the door from outside loses a percentage of its maximum hit points.
class TowerScanMachine : public Tower {
public:
    std::vector<TowerScanMachineConfig> _configs;
    float percentHPBoss() const { return _percentHPBoss; }

    void SetStats();
    void LevelUp() override;
    std::string GetDescription(int level) const override;
    const TowerConfig* GetConfig(int level) override;
    void Configure(const TowerTemplate& tpl) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    float _percentHPBoss = 0;
};

}  // namespace game
