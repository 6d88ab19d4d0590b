#pragma once

#include <string>
#include <vector>

#include "game/devices/CooldownTower.h"

namespace game {

struct TowerShockEngineConfig : TowerConfig {
    float chanceShock = 0;
};

/// Stuns a boss attacking the door, by chance, once per ready period.
/// `isCoolDown` true: ready or inside its active window; false: cooling down.
class TowerShockEngine : public CooldownTower<TowerShockEngineConfig> {
public:
    float _timeShock = 0.0f;  // stun seconds (template)

    float chanceShock() const { return _chanceShock; }
    float timeShock() const { return _timeShock; }
    void Active();

    void SetStats() override;
    std::string GetDescription(int level) const override;
    void Configure(const TowerTemplate& tpl) override;

protected:
    void ReadLevel(TowerRecord& record, TowerShockEngineConfig& config) const override;

private:
    float _chanceShock = 0.0f;
};

}  // namespace game
