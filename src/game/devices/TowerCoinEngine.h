#pragma once

#include <string>
#include <vector>

#include "game/devices/LeveledTower.h"

namespace game {

struct TowerCoinEngineConfig : TowerConfig {};

/// Pays the room's character gold on every bullet hit of the room's guns.
class TowerCoinEngine : public LeveledTower<TowerCoinEngineConfig> {
public:
    /// The level list (`_configs`) under this kind's own name.
    std::vector<TowerCoinEngineConfig>& _configCoinEngines = _configs;

    void GoldCollect(int goldCollect);
    void SetStats() override {}  // no value of its own: levels differ in price and look only
    std::string GetDescription(int level) const override;
};

}  // namespace game
