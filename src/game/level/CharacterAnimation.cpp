/*
 * Drives a character's skeleton: each named animation goes through Play on track 0, which does
 * nothing when the skeleton is absent or empty, while AnimFlip sets the facing directly.
 */
#include "game/level/CharacterAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

engine::SkeletonAnimation* CharacterAnimation::Skeleton() const {
    auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    return skeleton && !skeleton->skeletonData().empty() ? skeleton : nullptr;
}

void CharacterAnimation::Play(const char* name, bool loop) const {
    if (auto* skeleton = Skeleton()) skeleton->SetAnimation(0, name, loop);
}

void CharacterAnimation::AnimIdle() {
    Play(kIdle, true);
}

void CharacterAnimation::AnimRun() {
    Play(kRun, true);
}

void CharacterAnimation::AnimComputer() {
    // The flip stays as the last run left it, so it is set before the working loop starts.
    AnimFlip(false);
    Play(kComputer, true);
}

void CharacterAnimation::AnimDead() {
    Play(kDead, false);
}

void CharacterAnimation::AnimFlip(bool isRight) {
    // The skeletons are drawn facing right.
    if (auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>())
        skeleton->flipX = !isRight;
}

}  // namespace game
