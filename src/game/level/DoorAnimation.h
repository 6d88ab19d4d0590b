#pragma once

#include "engine/core/Component.h"

namespace game {

/// Plays the door skeleton's animations.
/// Sits on the door's skin object next to its SkeletonAnimation.
class DoorAnimation : public engine::Component {
public:
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kClose = "close";
    static constexpr const char* kHit = "hit";
    static constexpr const char* kShield = "shield";
    static constexpr const char* kUpgrade = "upgrade";

    void AnimIdle();
    void AnimClose();
    void AnimHit();
    void AnimShield();
    void AnimUpgrade();  // on the second track, over the others
};

}  // namespace game
