#pragma once

#include <string>
#include <vector>

#include "game/devices/CooldownTower.h"

namespace game {

struct TowerFridgeConfig : TowerConfig {
    int reduceDamage = 0;
};

/// Reduces a boss's door damage during its active window.
/// `isCoolDown` true: ready or inside its active window; false: cooling down.
class TowerFridge : public CooldownTower<TowerFridgeConfig> {
public:
    float _timeActive = 0.0f;  // active window seconds (template)

    float reduce() const { return _reduce; }
    void Active();

    void SetStats() override;
    std::string GetDescription(int level) const override;
    void Configure(const TowerTemplate& tpl) override;

protected:
    void ReadLevel(TowerRecord& record, TowerFridgeConfig& config) const override;

private:
    float _reduce = 0.0f;
};

}  // namespace game
