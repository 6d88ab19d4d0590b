#pragma once

namespace game {

class Gameplay;

/// The freeze booster: every boss of the night is stunned at once (a dead one ignores it).
class FreezeAllBoss {
public:
    /// Stuns every boss of `gameplay` for `seconds` (scaled seconds).
    static void Apply(Gameplay& gameplay, float seconds);
};

}  // namespace game
