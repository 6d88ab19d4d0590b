#pragma once

#include "engine/core/Component.h"

namespace game {

/// Plays a character skeleton's animations.
class CharacterAnimation : public engine::Component {
public:
    void AnimIdle();
    void AnimRun();
    void AnimComputer();  // faces left, working loop
    void AnimDead();
    void AnimFlip(bool isRight);
};

}  // namespace game
