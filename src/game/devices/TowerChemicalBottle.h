#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerChemicalBottleConfig : TowerConfig {
    int increaseAttackSpeed = 0;
};

/// Shortens the room's gun interval by a percentage.
class TowerChemicalBottle : public Tower {
public:
    std::vector<TowerChemicalBottleConfig> _configs;
    float increase() const { return _increase; }

    void SetStats();
    void LevelUp() override;
    std::string GetDescription(int level) const override;
    const TowerConfig* GetConfig(int level) override;
    void Configure(const TowerTemplate& tpl) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    float _increase = 0;
};

}  // namespace game
