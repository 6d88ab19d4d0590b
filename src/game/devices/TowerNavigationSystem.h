#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerNavigationSystemConfig : TowerConfig {
    float percentAttackRange = 0;
};

/// Extends the room's gun range by a percentage.
class TowerNavigationSystem : public Tower {
public:
    std::vector<TowerNavigationSystemConfig> _configs;
    float percentAttackRange() const { return _percentAttackRange; }

    void SetStats();
    void LevelUp() override;
    std::string GetDescription(int level) const override;
    const TowerConfig* GetConfig(int level) override;
    void Configure(const TowerTemplate& tpl) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    float _percentAttackRange = 0;
};

}  // namespace game
