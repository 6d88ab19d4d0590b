#pragma once

#include "engine/core/Math.h"

namespace engine {

/// What happened to a touch during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger (or the held left mouse button) as seen during the current frame. Positions are
/// screen coordinates: logical pixels of the 720x1280 portrait screen, origin at the bottom-left
/// corner, y up.
struct Touch {
    /// Stable while the finger is down; the mouse is pointer 0.
    int fingerId = 0;
    Vec2 position{};
    /// Movement since the previous frame, in screen pixels.
    Vec2 deltaPosition{};
    /// Where the touch began.
    Vec2 pressPosition{};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
