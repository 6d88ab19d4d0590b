#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

/// An image in the world, centred on its object and turned and scaled with its transform. The
/// image is a path under the assets folder; without one (or when it cannot be loaded) a quad of
/// the renderer's colour is drawn instead, so missing art stays visible.
class SpriteRenderer : public Renderer {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    explicit SpriteRenderer(std::string image = {}, Vec2 size = {}, Color color = Color::White())
        : Renderer(color), image_(std::move(image)), size_(size) {}

    const std::string& image() const { return image_; }
    void SetImage(std::string path) { image_ = std::move(path); }
    /// Size in world units; zero means the image's own size at pixelsPerUnit (1x1 without one).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.0f ? ppu : kDefaultPixelsPerUnit; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    void Draw(Graphics& graphics, const Camera& camera) override;

private:
    std::string image_;
    Vec2 size_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
