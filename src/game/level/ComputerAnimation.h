#pragma once

#include "engine/core/Component.h"

namespace game {

/// Plays a computer skeleton's animations (the SkeletonAnimation on the same object).
class ComputerAnimation : public engine::Component {
public:
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kAction = "action";

    void AnimIdle();
    void AnimAction();
};

}  // namespace game
