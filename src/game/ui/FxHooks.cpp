/*
 * Passes gold, energy and upgrade effects on to an FxManager held by handle, so a call does
 * nothing once the handle no longer gives a manager.
 */
#include "game/ui/FxHooks.h"

#include "game/ui/FxManager.h"

namespace game {

FxHooks::FxHooks(FxManager& fx) : fx_(&fx) {}

void FxHooks::GoldPopup(engine::Vec2 world, int amount) {
    if (FxManager* fx = fx_.Get()) fx->ShowResource(world, true, amount);
}

void FxHooks::EnergyPopup(engine::Vec2 world, int amount) {
    if (FxManager* fx = fx_.Get()) fx->ShowResource(world, false, amount);
}

void FxHooks::UpgradeEffect(engine::Vec2 world, float scale) {
    if (FxManager* fx = fx_.Get()) fx->FXUpgrade(world, scale);
}

}  // namespace game
