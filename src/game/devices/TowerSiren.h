#pragma once

#include <string>
#include <vector>

#include "game/devices/CooldownTower.h"

namespace game {

struct TowerSirenConfig : TowerConfig {
    float timeImmune = 0;
};

/// Shields a badly damaged door for a few seconds.
/// `isCoolDown` true: ready or inside its active window; false: cooling down.
class TowerSiren : public CooldownTower<TowerSirenConfig> {
public:
    float timeImmune() const { return _timeImmune; }
    /// Opens a window of `timeImmune` seconds (the door's shield time), then cools down.
    void Active(float timeImmune);

    void SetStats() override;
    std::string GetDescription(int level) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerSirenConfig& config) const override;

private:
    float _timeImmune = 0.0f;
};

}  // namespace game
