#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
}

namespace game {

/// A boss recovery station: opens while a boss heals and shows its batteries one by one.
/// Its skeleton (a SkeletonAnimation on the same object) has the animations named below.
class RecoverHPBoss : public engine::Component {
public:
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kIdleOpen = "idle-open";
    static constexpr const char* kOpen = "open";
    static constexpr const char* kClose = "close";

    std::vector<engine::Handle<engine::GameObject>> batteries;

    void AnimIdle();
    void AnimIdleOpen();
    void AnimOpen(float speed);
    void AnimClose();
    /// Hides all batteries, shows the next one every second, hides them 2 s after the last.
    void ShowBatteries();

protected:
    void Start() override;

private:
    void Play(const char* name, bool loop, float speed);
    void ShowBattery(size_t index);
    void HideBatteries();
    engine::TweenHandle show_;
};

}  // namespace game
