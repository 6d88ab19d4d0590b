#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/level/Character.h"
#include "game/level/TowerType.h"

namespace game {

class Computer;

/// A computer-controlled character: walks to a free room, then builds and upgrades on its own
/// four-second clock.
class Bot : public Character {
public:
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
};

}  // namespace game
