#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A copy of a drawn frame: 0xAARRGGBB pixels, rows from the top of the screen down.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    /// The pixel at column `x` of row `y` counted from the top.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    /// The pixel at screen coordinates (origin bottom-left, y up).
    uint32_t AtScreen(Vec2 screen) const;
    /// Pixels whose red, green or blue differs from `background` by more than `tolerance` (0..255).
    int CountDifferentFrom(Color background, int tolerance = 8) const;
    /// Pixels inside `screenRect` within `tolerance` of `color`.
    int CountMatching(const Rect& screenRect, Color color, int tolerance = 24) const;
    /// Writes a PNG, replacing the file only once the new one is complete; creates missing parent
    /// folders. Logs and returns false on failure.
    bool SavePng(const std::filesystem::path& path) const;
};

}  // namespace engine
