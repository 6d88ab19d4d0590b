#pragma once

#include "engine/core/Math.h"

namespace engine {

/// Where the logical screen sits inside a window of some size: scaled uniformly to fit and
/// centred, with black bars on the two remaining sides.
struct Letterbox {
    /// Window-space rectangle of the logical screen, in window pixels (top-left origin, y down).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// Window pixels per logical pixel.
    float scale = 1.0f;

    /// Fits a logical screen of `logicalWidth`x`logicalHeight` into a window; a window of zero
    /// size gives a zero viewport with scale 1.
    static Letterbox Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight);

    /// Window pixel (top-left origin, y down) to screen coordinates (logical pixels, bottom-left
    /// origin, y up). Points on the bars map outside the logical screen.
    Vec2 WindowToScreen(float windowX, float windowY) const;
    /// The inverse of WindowToScreen.
    Vec2 ScreenToWindow(Vec2 screen) const;

private:
    float logicalHeight_ = 0.0f;
};

}  // namespace engine
