#pragma once

namespace game {

class Door;
class Gameplay;

/// The door-shield booster: the player's door takes no damage for a while.
class ProtectDoor {
public:
    /// The door of the player's room, or null (no room, or its door is gone).
    static Door* PlayerDoor(const Gameplay& gameplay);
    /// Shields the player's door for `seconds`; nothing without one.
    static void Apply(Gameplay& gameplay, float seconds);
};

}  // namespace game
