/*
 * Drives the boss skeleton: body animations replace one another on one track, while the hit flash
 * plays on a second. The skeleton component is looked up on each request, and an object without
 * one simply shows nothing. The idle timer started by an attack is the shared state: run, stun,
 * death and KillAnimRun cancel it, so that a late idle cannot replace what they began.
 */
#include "game/level/BossAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

constexpr int kBodyTrack = 0;
constexpr int kOverlayTrack = 1;

engine::SkeletonAnimation* Skeleton(const BossAnimation& anim) {
    return anim.gameObject().GetComponent<engine::SkeletonAnimation>();
}

void Play(const BossAnimation& anim, int track, const char* name, bool loop, float speed) {
    auto* skeleton = Skeleton(anim);
    if (!skeleton) return;
    // Overwriting the time scale also ends a freeze left by AnimStop.
    skeleton->timeScale = speed;
    skeleton->SetAnimation(track, name, loop);
}

}  // namespace

void BossAnimation::AnimIdle() {
    Play(*this, kBodyTrack, kIdle, true, 1.0f);
}

void BossAnimation::AnimRun() {
    idleTimer_.Kill();
    Play(*this, kBodyTrack, kRun, true, 1.0f);
}

void BossAnimation::AnimAttack() {
    auto* skeleton = Skeleton(*this);
    // Set without Play, so the current time scale stays until the delayed AnimIdle puts it back to
    // 1.
    if (skeleton) skeleton->SetAnimation(kBodyTrack, kAttack, false);
    // A second attack restarts the wait, so idle follows the last attack.
    idleTimer_.Kill();
    idleTimer_ =
        engine::Tween::DelayedCall(kIdleAfterAttack, [this] { AnimIdle(); }).SetTarget(this);
}

void BossAnimation::AnimStune() {
    idleTimer_.Kill();
    Play(*this, kBodyTrack, kStun, true, 1.0f);
}

void BossAnimation::AnimDead() {
    idleTimer_.Kill();
    Play(*this, kBodyTrack, kDead, false, 0.5f);
}

void BossAnimation::AnimHit() {
    // The flash overlays whatever the body plays. The skeleton has one speed for all its tracks,
    // so the flash runs at the body's speed.
    if (auto* skeleton = Skeleton(*this)) skeleton->SetAnimation(kOverlayTrack, kHit, false);
}

void BossAnimation::AnimStart() {
    if (auto* skeleton = Skeleton(*this)) skeleton->timeScale = 1.0f;
}

void BossAnimation::AnimStop() {
    if (auto* skeleton = Skeleton(*this)) skeleton->timeScale = 0.0f;
}

void BossAnimation::AnimFlip(bool isRight) {
    // The skeletons are drawn facing right.
    if (auto* skeleton = Skeleton(*this)) skeleton->flipX = !isRight;
}

void BossAnimation::KillAnimRun() {
    idleTimer_.Kill();
}

bool BossAnimation::idlePending() const {
    return idleTimer_.IsActive();
}

}  // namespace game
