#pragma once

#include <string>
#include <vector>

#include "game/devices/CooldownTower.h"

namespace game {

struct TowerDeathMachineConfig : TowerConfig {
    float percentHPReduce = 0;
};

/// Strikes a weakened boss attacking the door for a share of its maximum hit points, once per ready
/// period. `isCoolDown` true: ready or inside its active window; false: cooling down.
class TowerDeathMachine : public CooldownTower<TowerDeathMachineConfig> {
public:
    float _percentHP = 0.0f;  // boss hit-point threshold, percent (template)

    float percentHPReduce() const { return _percentHPReduce; }
    float percentHP() const { return _percentHP; }
    void Active();

    void SetStats() override;
    std::string GetDescription(int level) const override;
    void Configure(const TowerTemplate& tpl) override;

protected:
    void ReadLevel(TowerRecord& record, TowerDeathMachineConfig& config) const override;

private:
    float _percentHPReduce = 0.0f;
};

}  // namespace game
