#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerDeathMachineConfig : TowerConfig {
    float percentHPReduce = 0;
};

/// Strikes a weakened boss attacking the door for a share of its maximum hit points, once per ready
/// period. `isCoolDown` true: ready or inside its active window; false: cooling down.
class TowerDeathMachine : public Tower {
public:
    std::vector<TowerDeathMachineConfig> _configs;
    float _timeCoolDown = 0.0f;  // cooldown seconds (template)
    float _percentHP = 0.0f;     // boss hit-point threshold, percent (template)

    bool isCoolDown() const { return _isCoolDown; }
    bool isActive() const { return _isActive; }
    float percentHPReduce() const { return _percentHPReduce; }
    float percentHP() const { return _percentHP; }
    void Active();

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
    bool _isCoolDown = true;
    bool _isActive = true;
    float _coolDown = 0.0f;
    float _percentHPReduce = 0.0f;
};

}  // namespace game
