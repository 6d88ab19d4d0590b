#pragma once

namespace game {

/// The first night's lessons, in the order they are taught.
enum class TutorialState : int {
    None = 0,
    AirdropSupply = 1,
    DoorUpgrade = 2,
    ComputerUpgrade = 3,
    BuildGun = 4,
    BuildEnergy = 5,
    BuildBTS = 6,  // build the shock engine
    Complete = 7,
};

}  // namespace game
