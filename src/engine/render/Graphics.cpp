/*
 * Draws shapes, textures and nested clips through either an SDL renderer or the software
 * rasterizer, depending on the constructor used. Callers work with y up, and each path flips y
 * just before handing over to its backend. Filled shapes are reduced to convex outlines for
 * FillConvex, and outlines to a band between two contours. The vertex, index and point buffers are
 * members reused between calls, so their contents last only until the next draw. Clear should open
 * a frame, as it drops old clips and sets the blending that fills rely on.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ShapeMesh.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

/// Pixel index for a clip edge; far-off (and NaN) values are pinned so the conversion is defined.
int ClipPixel(float v, bool up) {
    constexpr float kFar = 1.0e6f;
    // Written as a negated test so that NaN, which fails every comparison, is caught here too.
    if (!(v > -kFar)) return -1000000;
    if (!(v < kFar)) return 1000000;
    return static_cast<int>(up ? std::ceil(v) : std::floor(v));
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give size 0 instead of a negative one: spans 0 to 10 and 20 to
    // 30 give x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Graphics::Graphics(SDL_Renderer* renderer, TextureLibrary& textures, FontLibrary& fonts,
                   int screenWidth, int screenHeight)
    : renderer_(renderer),
      textures_(textures),
      fonts_(fonts),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight) {}

// Setting raster_ is what sends later calls down the software path. The screen size comes from the
// surface, so y is flipped against its real height.
Graphics::Graphics(SDL_Surface* target, TextureLibrary& textures, FontLibrary& fonts)
    : raster_(std::make_unique<SoftwareRasterizer>(target)),
      textures_(textures),
      fonts_(fonts),
      screenWidth_(target->w),
      screenHeight_(target->h) {}

Graphics::~Graphics() = default;

void Graphics::Clear(Color color) {
    // Clips left over from unbalanced pushes must not carry into the new frame.
    clips_.clear();
    ApplyClip();
    if (raster_) {
        raster_->Clear(color);
        return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    // Shapes are submitted without a texture, so they blend by the renderer's draw mode; without
    // this, translucent fills would overwrite what lies below.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Graphics::Submit() {
    if (vertices_.empty() || indices_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Graphics::FillConvex(std::span<const Vec2> points, Color color) {
    if (points.size() < 3 || color.a <= 0.0f) return;
    const float h = static_cast<float>(screenHeight_);
    if (raster_) {
        flipped_.clear();
        for (const Vec2& p : points) flipped_.push_back({p.x, h - p.y});
        raster_->FillConvex(flipped_, color);
        return;
    }
    const SDL_Color c = ToSdl(color);
    vertices_.clear();
    indices_.clear();
    for (const Vec2& p : points) vertices_.push_back({{p.x, h - p.y}, c, {0.0f, 0.0f}});
    const int n = static_cast<int>(points.size());
    // A fan from point 0, which covers the shape only because it is convex: 5 points give
    // triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    Submit();
}

void Graphics::FillBand(std::span<const Vec2> outer, std::span<const Vec2> inner, Color color) {
    if (outer.size() < 3 || outer.size() != inner.size() || color.a <= 0.0f) return;
    const size_t n = outer.size();
    if (raster_) {
        // Quads between the contours share edges exactly, so none is blended twice.
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const Vec2 quad[4] = {outer[i], outer[j], inner[j], inner[i]};
            // The quad is passed with y still up, because FillConvex does the flip; flipping here
            // as well would undo it.
            FillConvex(quad, color);
        }
        return;
    }
    const SDL_Color c = ToSdl(color);
    const float h = static_cast<float>(screenHeight_);
    vertices_.clear();
    indices_.clear();
    for (const Vec2& p : outer) vertices_.push_back({{p.x, h - p.y}, c, {0.0f, 0.0f}});
    // Inner points follow the outer ones, so index count + i is the partner of outer point i. Both
    // contours must therefore list matching points in the same order.
    for (const Vec2& p : inner) vertices_.push_back({{p.x, h - p.y}, c, {0.0f, 0.0f}});
    const int count = static_cast<int>(n);
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        // Two triangles per side, with the last side closing the ring: for 4 points and i = 3 they
        // are 3-0-4 and 3-4-7.
        indices_.insert(indices_.end(), {i, j, count + j, i, count + j, count + i});
    }
    Submit();
}

void Graphics::FillRect(const Rect& r, Color color) {
    const Vec2 pts[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height},
                         {r.x, r.y + r.height}};
    FillConvex(pts, color);
}

void Graphics::FillRoundedRect(const Rect& r, float radius, Color color) {
    if (radius <= 0.5f) return FillRect(r, color);
    // The segment count for a full circle is shared among four corners, with at least 2 each: 40
    // segments give 10 per corner.
    ShapeMesh::RoundedRectangle({r.width * 0.5f, r.height * 0.5f}, radius,
                                std::max(2, ShapeMesh::SegmentsForRadius(radius) / 4), scratch_);
    const Vec2 c = r.Center();
    for (Vec2& p : scratch_) p += c;
    // FillConvex writes to flipped_ or vertices_, not to scratch_, so the outline can be passed
    // without a copy.
    FillConvex(scratch_, color);
}

void Graphics::StrokeRect(const Rect& r, float t, Color color) {
    const Vec2 outer[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height},
                           {r.x, r.y + r.height}};
    // Half the shorter side is the limit, or the inner contour would turn inside out. A 10 by 4
    // rectangle with t = 6 gets 2, and the band then fills it completely.
    t = std::min({t, r.width * 0.5f, r.height * 0.5f});
    const Vec2 inner[4] = {{r.x + t, r.y + t}, {r.x + r.width - t, r.y + t},
                           {r.x + r.width - t, r.y + r.height - t}, {r.x + t, r.y + r.height - t}};
    FillBand(outer, inner, color);
}

void Graphics::FillCircle(Vec2 center, float radius, Color color) {
    ShapeMesh::Ellipse({radius, radius}, ShapeMesh::SegmentsForRadius(radius), scratch_);
    for (Vec2& p : scratch_) p += center;
    FillConvex(scratch_, color);
}

void Graphics::DrawLine(Vec2 from, Vec2 to, float thickness, Color color) {
    const Vec2 d = (to - from).Normalized();
    if (d == Vec2{}) return;
    // The normal is half the thickness long, so the line is centred on its path: thickness 4 puts
    // 2 pixels on either side. Anything thinner than 1 pixel is widened to 1.
    const Vec2 n = Vec2{-d.y, d.x} * (std::max(thickness, 1.0f) * 0.5f);
    const Vec2 pts[4] = {from + n, from - n, to - n, to + n};
    FillConvex(pts, color);
}

void Graphics::DrawTexture(const Texture& texture, const Rect* source, const Rect& dest, Color tint,
                           float degrees, bool flipX, bool flipY) {
    if (!texture || tint.a <= 0.0f || dest.width <= 0.0f || dest.height <= 0.0f) return;
    // The y-down position of the upper edge: on a screen 1280 high, y 100 and height 50 give 1130.
    const float top = static_cast<float>(screenHeight_) - (dest.y + dest.height);
    if (raster_) {
        if (!texture.surface) return;
        const Rect whole{0.0f, 0.0f, static_cast<float>(texture.width), static_cast<float>(texture.height)};
        // The rasterizer is given the centre and size of the target, unlike SDL, which takes its
        // top-left corner.
        raster_->Blit(*texture.surface, source ? *source : whole,
                      {dest.x + dest.width * 0.5f, top + dest.height * 0.5f}, {dest.width, dest.height},
                      degrees, flipX, flipY, tint);
        return;
    }
    if (!texture.texture) return;
    const SDL_Color c = ToSdl(tint);
    // Colour and alpha modulation stay on the texture after the draw, so they are set each time,
    // even for white; otherwise a shared texture would keep the previous tint.
    SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.texture, c.a);
    const SDL_FRect dst{dest.x, top, dest.width, dest.height};
    SDL_Rect src{};
    if (source) {
        // The source is rounded to whole texels and kept at least 1 wide and high, so a width of
        // 0.3 still samples one column.
        src = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
               std::max(1, static_cast<int>(std::lround(source->width))),
               std::max(1, static_cast<int>(std::lround(source->height)))};
    }
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, texture.texture, source ? &src : nullptr, &dst);
    } else {
        // SDL turns clockwise for positive angles, so the sign is reversed to make positive
        // degrees counter-clockwise on screen. A null centre means rotation about the middle of
        // the target.
        SDL_RenderCopyExF(renderer_, texture.texture, source ? &src : nullptr, &dst, -degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void Graphics::PushClip(const Rect& rect) {
    // Each entry is already cut to the one below it, so a nested clip cannot reach outside its
    // parent, and popping brings the parent back without recomputing.
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
    ApplyClip();
}

void Graphics::PopClip() {
    // A surplus pop is ignored and leaves the whole screen open.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

Rect Graphics::clip() const {
    if (!clips_.empty()) return clips_.back();
    return {0.0f, 0.0f, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

void Graphics::ApplyClip() {
    if (clips_.empty()) {
        if (raster_) raster_->ResetClip();
        else SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // Low edges round down and high edges up, so partly covered pixels stay visible: x 10.4 and
    // width 5 give 10 to 16.
    const int x0 = ClipPixel(r.x, false);
    const int x1 = ClipPixel(r.x + r.width, true);
    const int top = ClipPixel(static_cast<float>(screenHeight_) - (r.y + r.height), false);
    const int bottom = ClipPixel(static_cast<float>(screenHeight_) - r.y, true);
    if (raster_) {
        // Takes edges instead of a size, and is handed empty clips unchanged; the special case
        // below is for SDL only.
        raster_->SetClip(x0, top, x1, bottom);
        return;
    }
    if (x1 <= x0 || bottom <= top) {
        // SDL treats an empty clip rectangle as no clip at all: clip to a pixel off screen.
        const SDL_Rect none{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
        return;
    }
    // ClipPixel keeps the edges within a million either way, so these subtractions cannot
    // overflow.
    const SDL_Rect sdl{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(renderer_, &sdl);
}

}  // namespace engine
