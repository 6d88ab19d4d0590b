/*
 * Maps between a window of any size and the fixed logical screen. Fit works out the scale and bars
 * once and the two conversions reuse them, so a box holds only for the window size it was fitted
 * to.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
    Letterbox box;
    box.logicalHeight_ = static_cast<float>(logicalHeight);
    // Scale is still 1 on this path, so WindowToScreen never divides by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0)
        return box;
    // The smaller ratio lets both axes fit: 720x1280 in a 1080x1280 window gives min(1.5, 1) = 1,
    // width 720 and x = 180.
    box.scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(logicalWidth),
                         static_cast<float>(windowHeight) / static_cast<float>(logicalHeight));
    box.width = static_cast<int>(std::lround(logicalWidth * box.scale));
    box.height = static_cast<int>(std::lround(logicalHeight * box.scale));
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Vec2 Letterbox::WindowToScreen(float windowX, float windowY) const {
    const float sx = (windowX - static_cast<float>(x)) / scale;
    const float sy = (windowY - static_cast<float>(y)) / scale;
    return {sx, logicalHeight_ - sy};
}

Vec2 Letterbox::ScreenToWindow(Vec2 screen) const {
    return {static_cast<float>(x) + screen.x * scale,
            static_cast<float>(y) + (logicalHeight_ - screen.y) * scale};
}

}  // namespace engine
