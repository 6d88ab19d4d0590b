/*
 * Samples and counts pixels of a captured frame and writes it out as a PNG. Rows are stored from
 * the top down while screen coordinates run upwards, so AtScreen and CountMatching flip y before
 * they read. Both counters compare colours through Near, which ignores alpha.
 */
#include "engine/render/FrameImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

int Byte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); }

bool Near(uint32_t px, Color c, int tolerance) {
    const int r = static_cast<int>((px >> 16) & 0xFF), g = static_cast<int>((px >> 8) & 0xFF),
              b = static_cast<int>(px & 0xFF);
    // Each channel is judged by itself: with tolerance 8, a pixel off by 8 in all three still
    // matches.
    return std::abs(r - Byte(c.r)) <= tolerance && std::abs(g - Byte(c.g)) <= tolerance &&
           std::abs(b - Byte(c.b)) <= tolerance;
}

}  // namespace

uint32_t FrameImage::AtScreen(Vec2 screen) const {
    // Points outside the frame are pinned to the nearest edge pixel. The frame must have at least
    // one pixel, or the clamp range is invalid.
    const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
    const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
    return At(x, y);
}

int FrameImage::CountDifferentFrom(Color background, int tolerance) const {
    int n = 0;
    for (uint32_t px : pixels)
        if (!Near(px, background, tolerance)) ++n;
    return n;
}

int FrameImage::CountMatching(const Rect& r, Color color, int tolerance) const {
    // Floor and ceil take in partly covered pixels, with x1 exclusive: x 10.2 and width 5 give
    // columns 10 to 15.
    const int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, width);
    const int x1 = std::clamp(static_cast<int>(std::ceil(r.x + r.width)), 0, width);
    // The rectangle's upper edge gives the first row: in a frame 100 high, y 10 and height 20 give
    // rows 70 to 89.
    const int y0 = std::clamp(height - static_cast<int>(std::ceil(r.y + r.height)), 0, height);
    const int y1 = std::clamp(height - static_cast<int>(std::floor(r.y)), 0, height);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(At(x, y), color, tolerance)) ++n;
    return n;
}

bool FrameImage::SavePng(const std::filesystem::path& path) const {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
        spdlog::error("Screenshot '{}' not written: no frame has been drawn", path.string());
        return false;
    }
    std::error_code ec;
    // An error here is not reported at once; if the folder is missing, saving the PNG fails below
    // and is logged there.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The surface borrows the pixels instead of copying them, so they must outlive it, and freeing
    // it leaves them alone. The row pitch is 4 bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        spdlog::error("Screenshot '{}' not written: {}", path.string(), SDL_GetError());
        return false;
    }
    // The temporary file sits beside the target, so the rename stays within one folder and a
    // failed save leaves an existing picture untouched.
    const std::filesystem::path temp = path.string() + ".tmp";
    const bool saved = IMG_SavePNG(surface, temp.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        spdlog::error("Screenshot '{}' not written: {}", path.string(), IMG_GetError());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        spdlog::error("Screenshot '{}' not written: {}", path.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    spdlog::info("Screenshot written to {}", path.string());
    return true;
}

}  // namespace engine
