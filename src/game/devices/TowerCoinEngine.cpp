#include "game/devices/TowerCoinEngine.h"

#include "engine/core/Transform.h"
#include "game/level/Character.h"
#include "game/level/Gameplay.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"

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

void TowerCoinEngine::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _configCoinEngines = ReadTowerLevels<TowerCoinEngineConfig>(tpl);
}

void TowerCoinEngine::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

const TowerConfig* TowerCoinEngine::GetConfig(int lvl) {
    return ConfigAt(_configCoinEngines, lvl);
}

std::string TowerCoinEngine::GetDescription(int lvl) const {
    if (!Exact(_configCoinEngines, lvl)) return {};
    return "当你的武器击中怪物时，设备会给你额外的黄金";
}

}  // namespace game
