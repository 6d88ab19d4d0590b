#pragma once

#include "engine/core/Component.h"

namespace game {

/// Plays the door skeleton's animations.
class DoorAnimation : public engine::Component {
public:
    void AnimIdle();
    void AnimClose();
    void AnimHit();
    void AnimShield();
    void AnimUpgrade();  // on the second track, over the others
};

}  // namespace game
