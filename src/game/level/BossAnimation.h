#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace game {

/// Plays the boss skeleton's animations.
class BossAnimation : public engine::Component {
public:
    void AnimIdle();
    void AnimRun();
    void AnimAttack();  // once, then idle after 0.3 s
    void AnimStune();
    void AnimDead();    // once at half speed
    void AnimHit();     // second track, speed 2
    void AnimStart();   // speed 1
    void AnimStop();    // speed 0
    void AnimFlip(bool isRight);
    void KillAnimRun();

private:
    engine::TweenHandle idleTimer_;
};

}  // namespace game
