#pragma once

#include "engine/core/Component.h"

namespace game {

/// Plays a computer skeleton's animations.
class ComputerAnimation : public engine::Component {
public:
    void AnimIdle();
    void AnimAction();
};

}  // namespace game
