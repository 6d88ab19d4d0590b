#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

/// The player's movement input: a direction of length 0..1. The on-screen joystick and the
/// arrow keys feed it; the autoplayer of headless runs sets it directly.
class Joystick : public engine::Component {
public:
    engine::Vec2 direction() const { return direction_; }
    void SetDirection(engine::Vec2 d) { direction_ = d; }
    bool shown() const { return shown_; }
    void Show(bool shown) {
        shown_ = shown;
        if (!shown) direction_ = {};
    }

private:
    engine::Vec2 direction_;
    bool shown_ = false;
};

}  // namespace game
