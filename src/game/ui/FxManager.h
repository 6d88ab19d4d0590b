#pragma once

#include "engine/core/Math.h"
#include "framework/singletons/MonoSingleton.h"

namespace game {

/// The level scene's effect helper: takes the resource pop-ups and the upgrade burst from the
/// shared pool and places them. One per level scene. Without a pool (or a pooled kind) the
/// effect is simply not shown.
class FxManager : public framework::MonoSingleton<FxManager> {
public:
    /// Pool addresses (group, entry) of the effects.
    static constexpr int kEffectGroup = 0;
    static constexpr int kResourcePopupId = 0;
    static constexpr int kUpgradeBurstId = 4;

    /// The upgrade burst at `position`, scaled `scale` on all three axes.
    void FXUpgrade(engine::Vec2 position, float scale);
    /// A "+amount" pop-up of gold (or energy) at `position`.
    void ShowResource(engine::Vec2 position, bool isGold, int amount);

protected:
    bool dontDestroyOnLoad() const override { return false; }
};

}  // namespace game
