#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/Character.h"
#include "game/level/TowerType.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class Computer;

/// A computer-controlled character: walks to a free room, then builds and upgrades on its own
/// four-second clock.
class Bot : public Character {
public:
    /// Seconds of working between two purchase decisions.
    static constexpr float kBuildInterval = 4.0f;
    /// The start delay after Active is drawn from this range, seconds.
    static constexpr float kStartDelayMin = 1.0f;
    static constexpr float kStartDelayMax = 3.0f;
    /// Surcharges (gold) a bot pays on top of a door's or computer's price.
    static constexpr int kDoorSurcharge = 20;
    static constexpr int kComputerSurcharge = 50;
    /// Devices other than the gun go to this many cells at the end of the room's list.
    static constexpr int kDeviceCells = 10;

    engine::Handle<Computer> computerTarget;
    float countTimeBuild = 0.0f;
    std::vector<std::string> towerTypes;  // TowerType member names, enumeration order

    void Active();
    void AIBot();
    void BuildTower();
    void BuildTower(TowerType kind);
    void UpgradeDoor();
    void UpgradeComputer();
    void FindWorkplace();
    void SetWorkplace(Computer* workplace);

    void OnWorking() override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::TweenHandle startDelay_;

    engine::NavMeshAgent* agent() const;
    void Walk(engine::NavMeshAgent& agent);
    void StandStill(engine::NavMeshAgent& agent);
};

}  // namespace game
