#pragma once

#include <string>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/level/Tower.h"

namespace game {

struct TowerFridgeConfig : TowerConfig {
    int reduceDamage = 0;
};

/// Reduces a boss's door damage during its active window.
/// `isCoolDown` true: ready or inside its active window; false: cooling down.
class TowerFridge : public Tower {
public:
    std::vector<TowerFridgeConfig> _configs;
    float _timeCoolDown = 0.0f;  // cooldown seconds (template)
    float _timeActive = 0.0f;    // active window seconds (template)

    bool isCoolDown() const { return _isCoolDown; }
    bool isActive() const { return _isActive; }
    float reduce() const { return _reduce; }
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
    void OnDestroy() override;

private:
    bool _isCoolDown = true;
    bool _isActive = true;
    float _coolDown = 0.0f;
    float _reduce = 0.0f;
    engine::TweenHandle _tweenCoolDown;
};

}  // namespace game
