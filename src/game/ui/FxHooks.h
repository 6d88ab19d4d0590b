#pragma once

#include "engine/core/Handle.h"
#include "game/level/LevelHooks.h"

namespace game {

class FxManager;

/// What the night asks of the effects, answered by the scene's FxManager (resource pop-ups and
/// upgrade bursts). Sounds stay silent until the game's audio takes them over.
class FxHooks : public LevelFxHooks {
public:
    explicit FxHooks(FxManager& fx);

    void GoldPopup(engine::Vec2 world, int amount) override;
    void EnergyPopup(engine::Vec2 world, int amount) override;
    void UpgradeEffect(engine::Vec2 world, float scale) override;

private:
    engine::Handle<FxManager> fx_;
};

}  // namespace game
