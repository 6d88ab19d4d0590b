#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace game {

/// A tutorial pointing hand (the one in the world and the ones inside the panels): once it
/// starts it pulses by itself, its local scale going to 0.9 over 0.5 s and back, linear,
/// forever. The pulse runs on scaled time, so it holds still while the night is paused.
class Hand : public engine::Component {
public:
    static constexpr float kPulseScale = 0.9f;
    static constexpr float kPulseSeconds = 0.5f;

    bool pulsing() const { return pulse_.IsActive(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::TweenHandle pulse_;
};

}  // namespace game
