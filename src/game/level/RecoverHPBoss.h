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
class RecoverHPBoss : public engine::Component {
public:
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
    engine::TweenHandle show_;
};

}  // namespace game
