/*
 * Loops one of two named animations on track 0 of the computer's skeleton; both methods go through
 * one helper.
 */
#include "game/level/ComputerAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {

void Play(const ComputerAnimation& anim, const char* name) {
    auto* skeleton = anim.gameObject().GetComponent<engine::SkeletonAnimation>();
    // Without skeleton data the call does nothing.
    if (skeleton && !skeleton->skeletonData().empty()) skeleton->SetAnimation(0, name, true);
}

}  // namespace

void ComputerAnimation::AnimIdle() {
    Play(*this, kIdle);
}

void ComputerAnimation::AnimAction() {
    Play(*this, kAction);
}

}  // namespace game
