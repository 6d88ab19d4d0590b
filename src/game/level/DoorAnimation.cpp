/*
 * Each method starts one named clip on the SkeletonAnimation of the same object, and does nothing
 * when that component is absent.
 */
#include "game/level/DoorAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {

engine::SkeletonAnimation* Skeleton(const DoorAnimation& anim) {
    return anim.gameObject().GetComponent<engine::SkeletonAnimation>();
}

void Play(const DoorAnimation& anim, int track, const char* name, bool loop) {
    if (auto* skeleton = Skeleton(anim)) skeleton->SetAnimation(track, name, loop);
}

}  // namespace

void DoorAnimation::AnimIdle() {
    Play(*this, 0, kIdle, true);
}
void DoorAnimation::AnimClose() {
    Play(*this, 0, kClose, false);
}
void DoorAnimation::AnimHit() {
    Play(*this, 0, kHit, false);
}
void DoorAnimation::AnimShield() {
    Play(*this, 0, kShield, true);
}
// Track 1 leaves the clip running on track 0 in place, so an upgrade doesn't cut off idle or
// shield.
void DoorAnimation::AnimUpgrade() {
    Play(*this, 1, kUpgrade, false);
}

}  // namespace game
