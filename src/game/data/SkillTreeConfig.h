#pragma once

#include <string>

#include "game/data/SkillTreeType.h"

namespace game {

/// One kind of skill: the bonus one bought slot gives (its unit depends on the kind).
struct SkillTreeConfig {
    SkillTreeType type = SkillTreeType::None;
    std::string icon;
    int valueIncrease = 0;
    std::string info;
};

}  // namespace game
