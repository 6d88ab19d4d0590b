#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerShockEngineConfig : TowerConfig {
    float chanceShock = 0;
};

/// Stuns a boss attacking the door, by chance, once per ready period.
/// `isCoolDown` true: ready or inside its active window; false: cooling down.
class TowerShockEngine : public Tower {
public:
    std::vector<TowerShockEngineConfig> _configs;
    float _timeCoolDown = 0.0f;  // cooldown seconds (template)
    float _timeShock = 0.0f;     // stun seconds (template)

    bool isCoolDown() const { return _isCoolDown; }
    bool isActive() const { return _isActive; }
    float chanceShock() const { return _chanceShock; }
    float timeShock() const { return _timeShock; }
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
    float _chanceShock = 0.0f;
};

}  // namespace game
