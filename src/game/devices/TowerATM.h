#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerATMConfig : TowerConfig {
    int goldCollect = 0;
};

/// Cash machine (kinds Atm1 to Atm4): pays its room's character gold every second.
class TowerATM : public Tower {
public:
    std::vector<TowerATMConfig> _configs;
    int goldCollect() const { return _goldCollect; }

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
    int _goldCollect = 0;
    float _countTime = 0.0f;  // seconds since the last payout
};

}  // namespace game
