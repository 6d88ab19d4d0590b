#pragma once

namespace game {

class Gameplay;

/// The lightning booster: each boss on its way to a target at the moment of use is struck once
/// a second, the first strike at once, each strike taking 2 % of its maximum hit points and
/// showing the pooled strike effect at it. Bosses that set off later are not struck.
class Lightning {
public:
    /// Group and entry of the strike effect in the shared object pool.
    static constexpr int kPoolGroup = 0;
    static constexpr int kPoolId = 3;

    /// Some boss of the night is on its way to a target (state MoveToTarget).
    static bool AnyBossOnWay(const Gameplay& gameplay);
    /// Starts a strike routine (LightningStrike) on every boss on its way: `strikes` strikes
    /// (a fraction counts as a whole one), one second apart.
    static void Apply(Gameplay& gameplay, float strikes);
};

}  // namespace game
