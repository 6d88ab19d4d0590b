#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class SoftwareRasterizer;

/// Drawing on the logical screen, in screen coordinates (logical pixels, origin bottom-left,
/// y up): filled and outlined shapes, lines, images and text, with alpha blending and a stack
/// of clip rectangles. Draws either through an SDL renderer (a window) or straight into a
/// surface with the software rasteriser (offscreen). Owns nothing but scratch buffers; the
/// textures and fonts belong to the libraries handed in.
class Graphics {
public:
    /// Draws through `renderer`.
    Graphics(SDL_Renderer* renderer, TextureLibrary& textures, FontLibrary& fonts, int screenWidth,
             int screenHeight);
    /// Draws into `target` (ARGB8888, screenWidth x screenHeight).
    Graphics(SDL_Surface* target, TextureLibrary& textures, FontLibrary& fonts);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void Clear(Color color);
    /// A convex polygon (points in order, either winding).
    void FillConvex(std::span<const Vec2> points, Color color);
    /// The band between two closed contours with the same number of points.
    void FillBand(std::span<const Vec2> outer, std::span<const Vec2> inner, Color color);
    void FillRect(const Rect& rect, Color color);
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    void StrokeRect(const Rect& rect, float thickness, Color color);
    void FillCircle(Vec2 center, float radius, Color color);
    void DrawLine(Vec2 from, Vec2 to, float thickness, Color color);
    /// Draws `texture` (or its `source` part, in texture pixels with a top-left origin) into
    /// `dest`, turned by `degrees` counter-clockwise about the centre of `dest`, tinted.
    void DrawTexture(const Texture& texture, const Rect* source, const Rect& dest, Color tint,
                     float degrees = 0.0f, bool flipX = false, bool flipY = false);

    /// Narrows drawing to `rect` (intersected with the current clip) until PopClip.
    void PushClip(const Rect& rect);
    void PopClip();
    /// The current clip rectangle, or the whole screen.
    Rect clip() const;

    TextureLibrary& textures() { return textures_; }
    FontLibrary& fonts() { return fonts_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    void ApplyClip();
    void Submit();

    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SoftwareRasterizer> raster_;
    TextureLibrary& textures_;
    FontLibrary& fonts_;
    int screenWidth_;
    int screenHeight_;
    std::vector<Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> flipped_;
};

}  // namespace engine
