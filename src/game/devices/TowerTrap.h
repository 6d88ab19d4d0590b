#pragma once

#include <string>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/devices/LeveledTower.h"

namespace game {

class Boss;

struct TowerTrapConfig : TowerConfig {
    float chanceTrap = 0.0f;
};

/// Holds a boss that leaves the room's owner for a new target or to heal, by chance. A missed
/// roll leaves it idle for the rest of the night.
class TowerTrap : public LeveledTower<TowerTrapConfig> {
public:
    float _timeCoolDown = 0.0f;  // seconds before re-arming after a catch (template)
    float _timeTrap = 0.0f;      // hold seconds (template)

    /// The skeleton's two animations: armed, and idle (sprung or failed).
    std::string _animAction = "Action";
    std::string _animIdle = "Idle";

    float timeTrap() const { return _timeTrap; }
    float chanceTrap() const { return _chanceTrap; }
    bool IsAction() const { return _action; }
    void Active(Boss& boss);

    void SetStats() override;
    std::string GetDescription(int level) const override;
    void Configure(const TowerTemplate& tpl) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void ReadLevel(TowerRecord& record, TowerTrapConfig& config) const override;
    void Start() override;
    void OnDestroy() override;

private:
    void Arm();
    void GoIdle();

    float _chanceTrap = 0.0f;
    bool _action = false;
    engine::TweenHandle _timer;
};

}  // namespace game
