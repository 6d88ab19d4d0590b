#pragma once

#include <vector>

namespace game {

class Gameplay;
class TowerGun;

/// The double-damage booster: every gun in the player's room shoots at twice its damage for a
/// while (each shot doubled from the gun's damage of the moment; nothing accumulates).
class DoubleDamage {
public:
    /// Doubles the player's guns for `seconds` (a new use restarts each gun's time).
    static void Apply(Gameplay& gameplay, float seconds);
    /// The guns standing in the player's room, in cell order; none without a room.
    static std::vector<TowerGun*> PlayerGuns(const Gameplay& gameplay);
};

}  // namespace game
