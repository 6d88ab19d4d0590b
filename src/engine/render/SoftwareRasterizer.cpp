/*
 * Fills polygons and copies images into 32-bit pixels held by an SDL surface. Both drawing paths
 * first narrow their work to the clip rectangle, so the inner loops write without further bounds
 * checks. Polygons become one horizontal span per row, while images are sampled backwards, from
 * each destination pixel to a source texel. Opacity runs from 0 to 256 throughout, which turns the
 * blend's division into a shift. The scratch vectors are members and keep their capacity between
 * calls.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

/// 0..1 to 0..256 (so that full opacity is an exact 256 in the blend below).
uint32_t Alpha256(float a) {
    const auto v = static_cast<uint32_t>(std::lround(Clamp01(a) * 255.0f));
    // Adds one from 128 upwards: 127 stays 127, 128 becomes 129 and 255 becomes 256.
    return v + (v >> 7);
}

uint32_t Rgb(Color c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

/// Blends 0x00RRGGBB over an opaque pixel with coverage a in 0..256.
inline uint32_t Blend(uint32_t dst, uint32_t rgb, uint32_t a) {
    const uint32_t ia = 256 - a;
    // Red and blue are blended together in one multiplication. The weights sum to 256, so each
    // product fits its 16 bits and neither channel spills into the other. White over black at a =
    // 129 gives 255 * 129 >> 8 = 128.
    const uint32_t rb = (((rgb & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia) >> 8) & 0xFF00FFu;
    const uint32_t g = (((rgb & 0x00FF00u) * a + (dst & 0x00FF00u) * ia) >> 8) & 0x00FF00u;
    return kOpaque | rb | g;
}

/// First pixel whose centre is at or after `edge`. Far-off (and NaN) coordinates are pinned well
/// outside the target, so the conversion to int stays defined.
inline int CoverStart(float edge) {
    constexpr float kFar = 1.0e6f;
    if (!(edge > -kFar)) return -1000000;
    if (!(edge < kFar)) return 1000000;
    // The same rounding serves as inclusive start and exclusive end: edges at 1.0 and 5.0 give 1
    // and 5, covering pixels 1 to 4, whose centres are 1.5 to 4.5.
    return static_cast<int>(std::ceil(edge - 0.5f));
}

}  // namespace

// Keeps a bare pointer to the surface's pixels without owning them, so the surface must outlive
// this object. The pitch is converted from bytes to 4-byte pixels, and the size must be set before
// ResetClip reads it.
SoftwareRasterizer::SoftwareRasterizer(SDL_Surface* target)
    : pixels_(static_cast<uint32_t*>(target->pixels)),
      pitch_(target->pitch / 4),
      width_(target->w),
      height_(target->h) {
    ResetClip();
}

void SoftwareRasterizer::SetClip(int x0, int y0, int x1, int y1) {
    clipX0_ = std::clamp(x0, 0, width_);
    clipY0_ = std::clamp(y0, 0, height_);
    // The far edge is clamped against the stored near edge, so a reversed range becomes empty: x0
    // = 80 and x1 = 50 on a 100-pixel target give 80 to 80.
    clipX1_ = std::clamp(x1, clipX0_, width_);
    clipY1_ = std::clamp(y1, clipY0_, height_);
}

void SoftwareRasterizer::ResetClip() { SetClip(0, 0, width_, height_); }

void SoftwareRasterizer::Clear(Color color) {
    const uint32_t px = kOpaque | Rgb(color);
    // Goes row by row because the pitch may exceed the width. The clip rectangle is not applied
    // here.
    for (int y = 0; y < height_; ++y) std::fill_n(pixels_ + static_cast<size_t>(y) * pitch_, width_, px);
}

// Clips only horizontally; the caller must pass a row already inside the clip rectangle.
void SoftwareRasterizer::Span(int row, int x0, int x1, uint32_t rgb, uint32_t a) {
    x0 = std::max(x0, clipX0_);
    x1 = std::min(x1, clipX1_);
    if (x0 >= x1) return;
    uint32_t* p = pixels_ + static_cast<size_t>(row) * pitch_;
    // Full opacity needs no read of the old pixel.
    if (a >= 256) {
        std::fill(p + x0, p + x1, kOpaque | rgb);
        return;
    }
    for (int x = x0; x < x1; ++x) p[x] = Blend(p[x], rgb, a);
}

void SoftwareRasterizer::FillConvex(std::span<const Vec2> pts, Color color) {
    const uint32_t a = Alpha256(color.a);
    if (pts.size() < 3 || a == 0) return;
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    for (const Vec2& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int row0 = std::max(CoverStart(minY), clipY0_);
    const int row1 = std::min(CoverStart(maxY), clipY1_);
    if (row0 >= row1) return;
    const size_t rows = static_cast<size_t>(row1 - row0);
    // The extremes start reversed, so a row that no edge crosses fails the left < right test and
    // draws nothing.
    left_.assign(rows, std::numeric_limits<float>::max());
    right_.assign(rows, std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        // A horizontal edge would divide by zero in the slope, and the edges meeting it already
        // bound the rows.
        if (p.y == q.y) continue;
        // Same endpoint order for an edge whichever polygon it belongs to: identical x values.
        if (q.y < p.y || (q.y == p.y && q.x < p.x)) std::swap(p, q);
        // Limiting each edge to the visible rows keeps the loop short even when the polygon
        // reaches far outside the target.
        const int r0 = std::max(CoverStart(p.y), row0);
        const int r1 = std::min(CoverStart(q.y), row1);
        const float slope = (q.x - p.x) / (q.y - p.y);
        for (int r = r0; r < r1; ++r) {
            // The crossing is taken at the row's centre: an edge from (0, 0) to (10, 5) has slope
            // 2 and meets row 2 at x = 2.5 * 2 = 5.
            const float x = p.x + (static_cast<float>(r) + 0.5f - p.y) * slope;
            const size_t k = static_cast<size_t>(r - row0);
            // Taking the minimum and maximum makes the winding irrelevant, but works only for
            // convex shapes, as a row holds a single span.
            left_[k] = std::min(left_[k], x);
            right_[k] = std::max(right_[k], x);
        }
    }
    const uint32_t rgb = Rgb(color);
    for (size_t k = 0; k < rows; ++k)
        if (left_[k] < right_[k])
            Span(row0 + static_cast<int>(k), CoverStart(left_[k]), CoverStart(right_[k]), rgb, a);
}

void SoftwareRasterizer::Blit(const SDL_Surface& source, const Rect& src, Vec2 centre, Vec2 size,
                              float degrees, bool flipX, bool flipY, Color tint) {
    if (size.x <= 0.0f || size.y <= 0.0f || src.width <= 0.0f || src.height <= 0.0f) return;
    const uint32_t tintA = Alpha256(tint.a);
    if (tintA == 0) return;
    const uint32_t tr = static_cast<uint32_t>(std::lround(Clamp01(tint.r) * 255.0f));
    const uint32_t tg = static_cast<uint32_t>(std::lround(Clamp01(tint.g) * 255.0f));
    const uint32_t tb = static_cast<uint32_t>(std::lround(Clamp01(tint.b) * 255.0f));
    const bool white = tr == 255 && tg == 255 && tb == 255;

    const auto* texels = static_cast<const uint32_t*>(source.pixels);
    const int texPitch = source.pitch / 4;
    // Rounds to the nearest texel, with negative and NaN values becoming 0 and large ones stopping
    // at the limit.
    auto texel = [](float v, int limit) {
        return v > 0.0f ? static_cast<int>(std::min(v + 0.5f, static_cast<float>(limit))) : 0;
    };
    // Subtracting a half cancels the rounding, so the start is floored: 3.7 gives 3. The size
    // below is rounded, then kept to at least one texel and inside the image.
    const int sx0 = std::min(texel(src.x - 0.5f, source.w), source.w - 1);
    const int sy0 = std::min(texel(src.y - 0.5f, source.h), source.h - 1);
    const int sw = std::clamp(texel(src.width, source.w), 1, source.w - sx0);
    const int sh = std::clamp(texel(src.height, source.h), 1, source.h - sy0);

    // Inverse map: destination pixel centre -> source texel (nearest).
    const float rad = degrees * kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 half = size * 0.5f;
    const float ext = degrees == 0.0f ? 0.0f : 1.0f;
    // Half extents of the box around the turned rectangle: 10 x 5 turned by 90 degrees becomes 5 x
    // 10. The extra pixel from ext absorbs rounding, and the per-pixel test rejects whatever falls
    // outside.
    const float bx = degrees == 0.0f ? half.x : std::abs(half.x * c) + std::abs(half.y * s);
    const float by = degrees == 0.0f ? half.y : std::abs(half.x * s) + std::abs(half.y * c);
    const int x0 = std::max(CoverStart(centre.x - bx - ext), clipX0_);
    const int x1 = std::min(CoverStart(centre.x + bx + ext), clipX1_);
    const int y0 = std::max(CoverStart(centre.y - by - ext), clipY0_);
    const int y1 = std::min(CoverStart(centre.y + by + ext), clipY1_);
    const float ux = static_cast<float>(sw) / size.x, vy = static_cast<float>(sh) / size.y;

    auto put = [&](uint32_t* px, uint32_t t) {
        // With tintA at 256 the texel's alpha passes through unchanged, so an opaque texel reaches
        // the plain store below. Alpha 255 with tintA 129 gives 128, widened to 129 for the blend.
        const uint32_t a = ((t >> 24) * tintA) >> 8;
        if (a == 0) return;
        uint32_t rgb = t & 0xFFFFFFu;
        if (!white) {
            rgb = ((((rgb >> 16) & 0xFF) * tr / 255) << 16) | ((((rgb >> 8) & 0xFF) * tg / 255) << 8) |
                  ((rgb & 0xFF) * tb / 255);
        }
        const uint32_t a256 = a + (a >> 7);
        *px = a256 >= 256 ? (kOpaque | rgb) : Blend(*px, rgb, a256);
    };

    if (degrees == 0.0f) {
        // Upright (text, most sprites): one source column per destination column.
        columns_.clear();
        for (int x = x0; x < x1; ++x) {
            // For 4 texels over 8 pixels centred at 4, ux is 0.5, so pixels 0 and 1 read texel 0
            // and pixel 2 reads texel 1.
            const float u = (static_cast<float>(x) + 0.5f - centre.x + half.x) * ux;
            // A column that rounding puts outside the source is stored as -1 to keep the list
            // aligned with x - x0; the row loop skips it.
            int iu = u >= 0.0f && u < static_cast<float>(sw) ? static_cast<int>(u) : -1;
            if (iu >= 0 && flipX) iu = sw - 1 - iu;
            columns_.push_back(iu);
        }
        for (int y = y0; y < y1; ++y) {
            const float v = (static_cast<float>(y) + 0.5f - centre.y + half.y) * vy;
            if (!(v >= 0.0f && v < static_cast<float>(sh))) continue;
            int iv = static_cast<int>(v);
            // Mirroring stays within the selected part: with sh = 4, row 0 becomes row 3.
            if (flipY) iv = sh - 1 - iv;
            const uint32_t* texRow = texels + static_cast<size_t>(sy0 + iv) * texPitch + sx0;
            uint32_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
            for (int x = x0; x < x1; ++x) {
                const int iu = columns_[static_cast<size_t>(x - x0)];
                if (iu >= 0) put(row + x, texRow[iu]);
            }
        }
        return;
    }

    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        for (int x = x0; x < x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            // Undo a counter-clockwise turn on a y-down screen.
            const float lx = dx * c - dy * s, ly = dx * s + dy * c;
            // Adding the half size moves the origin from the centre to the rectangle's corner
            // before scaling to texels.
            const float u = (lx + half.x) * ux, v = (ly + half.y) * vy;
            if (!(u >= 0.0f && u < static_cast<float>(sw) && v >= 0.0f && v < static_cast<float>(sh)))
                continue;
            int iu = static_cast<int>(u), iv = static_cast<int>(v);
            // Flips come after the range test, so the mirrored index is in range too.
            if (flipX) iu = sw - 1 - iu;
            if (flipY) iv = sh - 1 - iv;
            put(row + x, texels[static_cast<size_t>(sy0 + iv) * texPitch + sx0 + iu]);
        }
    }
}

}  // namespace engine
