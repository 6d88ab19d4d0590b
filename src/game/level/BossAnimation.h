#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace game {

/// Plays the boss skeleton's animations (the SkeletonAnimation on the same object): the body on
/// track 0, the hit flash on track 1 over it.
class BossAnimation : public engine::Component {
public:
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kRun = "run";
    static constexpr const char* kAttack = "attack";
    static constexpr const char* kStun = "stun";
    static constexpr const char* kDead = "dead";
    static constexpr const char* kHit = "hit";
    /// After an attack the idle loop comes back this much later.
    static constexpr float kIdleAfterAttack = 0.3f;

    void AnimIdle();
    void AnimRun();
    void AnimAttack();  // once, then idle after 0.3 s
    void AnimStune();
    void AnimDead();   // once at half speed
    void AnimHit();    // second track, speed 2
    void AnimStart();  // speed 1
    void AnimStop();   // speed 0
    void AnimFlip(bool isRight);
    void KillAnimRun();

    /// The idle loop is due after an attack.
    bool idlePending() const;

private:
    engine::TweenHandle idleTimer_;
};

}  // namespace game
