#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerEnergyMachineConfig : TowerConfig {
    int energy = 0;
};

/// Pays its room's character energy every second.
class TowerEnergyGenerator : public Tower {
public:
    std::vector<TowerEnergyMachineConfig> _configs;
    int energy() const { return _energy; }

    void SetStats();
    void LevelUp() override;
    std::string GetDescription(int level) const override;
    const TowerConfig* GetConfig(int level) override;
    void Configure(const TowerTemplate& tpl) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    int _energy = 0;
    float _countTime = 0.0f;  // seconds since the last payout
};

}  // namespace game
