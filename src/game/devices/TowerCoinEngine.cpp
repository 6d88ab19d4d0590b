#include "game/devices/TowerCoinEngine.h"

#include "engine/core/Transform.h"
#include "game/level/Character.h"
#include "game/level/Gameplay.h"

namespace game {

// The amount comes from the bullet (its gun's level + 1, plus the player's skill); the engine's
// own level only changes its price, refund and look.
void TowerCoinEngine::GoldCollect(int goldCollect) {
    if (!room) return;
    Character* o = owner();
    if (!o) return;
    o->gold += goldCollect;
    if (Gameplay* gameplay = Gameplay::Current())
        gameplay->fx().GoldPopup(transform().position().xy(), goldCollect);
}

std::string TowerCoinEngine::GetDescription(int lvl) const {
    if (!Exact(_configs, lvl)) return {};
    return "当你的武器击中怪物时，设备会给你额外的黄金";
}

}  // namespace game
