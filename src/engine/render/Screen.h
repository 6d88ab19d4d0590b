#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The logical portrait screen everything is laid out and drawn on, letterboxed into the real
/// window. Screen coordinates are logical pixels with the origin at the bottom-left corner and
/// y growing upwards, as in the world (the mouse position is reported the same way); only the SDL
/// calls inside the render module see y growing downwards.
struct Screen {
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;
    static constexpr Rect Bounds() { return {0.0f, 0.0f, float(kWidth), float(kHeight)}; }
    static constexpr Vec2 Center() { return {kWidth * 0.5f, kHeight * 0.5f}; }
};

}  // namespace engine
