#pragma once

#include <vector>

#include "framework/singletons/MonoSingleton.h"
#include "game/data/DateTimeTicks.h"
#include "game/data/SkillTreeConfig.h"
#include "game/data/SkinConfig.h"
#include "game/level/LevelConfig.h"

namespace game {

/// The chosen night and its characters' skins and skills; kept across scene changes.
class GameManager : public framework::MonoSingleton<GameManager> {
public:
    LevelConfig level;                           // empty until one is chosen
    std::vector<SkinConfig> characterGameplays;  // player first, then the bots
    std::vector<SkillTreeConfig> skillTreeConfigs;
    static int indexLevel;

    /// Resets the daily gift when a whole period has passed since its stored time (now, UTC).
    void CheckResetDailyGift();
    /// The same against a given moment (tests, tools).
    void CheckResetDailyGift(DateTimeTicks::DateTime now);

protected:
    void Awake() override;
};

}  // namespace game
