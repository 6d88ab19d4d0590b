/*
 * Plays a station's skeleton animations and lights its batteries through a chain of delayed calls.
 * One tween handle carries the whole chain, because each step replaces it with the next, so
 * killing that handle stops the sequence wherever it stands.
 */
#include "game/level/RecoverHPBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

constexpr float kBatteryInterval = 1.0f;  // seconds between batteries lighting up
constexpr float kBatteryHold = 2.0f;      // seconds all stay lit after the last one

}  // namespace

void RecoverHPBoss::Start() {
    HideBatteries();
    AnimIdle();
}

void RecoverHPBoss::Play(const char* name, bool loop, float speed) {
    auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (!skeleton) return;
    skeleton->timeScale = speed;
    skeleton->SetAnimation(0, name, loop);
}

void RecoverHPBoss::AnimIdle() {
    Play(kIdle, true, 1.0f);
}
void RecoverHPBoss::AnimIdleOpen() {
    Play(kIdleOpen, true, 1.0f);
}
void RecoverHPBoss::AnimOpen(float speed) {
    Play(kOpen, false, speed);
}
void RecoverHPBoss::AnimClose() {
    Play(kClose, false, 1.0f);
}

void RecoverHPBoss::HideBatteries() {
    for (const auto& battery : batteries)
        if (engine::GameObject* b = battery.Get()) b->SetActive(false);
}

void RecoverHPBoss::ShowBatteries() {
    // Without the kill, a chain already under way would go on lighting batteries in the middle of
    // the new one.
    show_.Kill();
    HideBatteries();
    ShowBattery(0);
}

// Three batteries light at 1, 2 and 3 s and go dark together at 5 s; an empty list only waits out
// the hold.
void RecoverHPBoss::ShowBattery(size_t index) {
    if (index >= batteries.size()) {
        show_ =
            engine::Tween::DelayedCall(kBatteryHold, [this] { HideBatteries(); }).SetTarget(this);
        return;
    }
    show_ = engine::Tween::DelayedCall(kBatteryInterval, [this, index] {
                if (engine::GameObject* b = batteries[index].Get()) b->SetActive(true);
                ShowBattery(index + 1);
            }).SetTarget(this);
}

}  // namespace game
