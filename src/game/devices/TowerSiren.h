#pragma once

#include <string>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/level/Tower.h"

namespace game {

struct TowerSirenConfig : TowerConfig {
    float timeImmune = 0;
};

/// Shields a badly damaged door for a few seconds.
/// `isCoolDown` true: ready or inside its active window; false: cooling down.
class TowerSiren : public Tower {
public:
    std::vector<TowerSirenConfig> _configs;
    float _timeCoolDown = 0.0f;  // cooldown seconds (template)

    bool isCoolDown() const { return _isCoolDown; }
    bool isActive() const { return _isActive; }
    float timeImmune() const { return _timeImmune; }
    void Active(float timeImmune);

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
    float _timeImmune = 0.0f;
    engine::TweenHandle _tweenCoolDown;
};

}  // namespace game
