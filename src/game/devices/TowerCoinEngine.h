#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerCoinEngineConfig : TowerConfig {};

/// Pays the room's character gold on every bullet hit of the room's guns.
class TowerCoinEngine : public Tower {
public:
    std::vector<TowerCoinEngineConfig> _configCoinEngines;

    void GoldCollect(int goldCollect);
    void SetStats() {}
    void LevelUp() override;
    std::string GetDescription(int level) const override;
    const TowerConfig* GetConfig(int level) override;
    void Configure(const TowerTemplate& tpl) override;
};

}  // namespace game
