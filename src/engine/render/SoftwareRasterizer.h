#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

/// Draws straight into an ARGB8888 surface for the offscreen mode: convex polygons filled by
/// spans, and images blended with a tint, scaled and turned by nearest-pixel sampling. SDL's
/// own software renderer blends pixel by pixel through generic paths and is several times
/// slower at this. Coordinates are pixels with the origin at the top-left (y down). A pixel is
/// covered when its centre lies inside the shape, so shapes sharing an edge neither overlap nor
/// leave a gap. The target stays opaque.
class SoftwareRasterizer {
public:
    explicit SoftwareRasterizer(SDL_Surface* target);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Limits drawing to the pixel rectangle [x0, x1) x [y0, y1); the whole target when reset.
    void SetClip(int x0, int y0, int x1, int y1);
    void ResetClip();

    void Clear(Color color);
    /// A convex polygon, points in order (either winding).
    void FillConvex(std::span<const Vec2> points, Color color);
    /// Blits `source` (ARGB8888, straight alpha) or its part `src` (pixels) into the rectangle of
    /// `size` centred on `centre`, turned by `degreesCounterClockwise`, colours multiplied by
    /// `tint`.
    void Blit(const SDL_Surface& source, const Rect& src, Vec2 centre, Vec2 size,
              float degreesCounterClockwise, bool flipX, bool flipY, Color tint);

private:
    void Span(int row, int x0, int x1, uint32_t rgb, uint32_t alpha256);

    uint32_t* pixels_;
    int pitch_;  // in pixels
    int width_;
    int height_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    std::vector<float> left_;
    std::vector<float> right_;
    std::vector<int> columns_;
};

}  // namespace engine
