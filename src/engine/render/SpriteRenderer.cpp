/*
 * Draws one sprite by working out its size, centre and mirroring on screen, then sends either a
 * textured rectangle or a coloured quad to Graphics. The quad's corners are turned here, whereas
 * DrawTexture receives the angle.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {

void SpriteRenderer::Draw(Graphics& graphics, const Camera& camera) {
    const Color c = color();
    if (c.a <= 0.0f) return;
    const Texture* texture = image_.empty() ? nullptr : &graphics.textures().Get(image_);
    // A texture that tests false is treated like no image at all.
    if (texture && !*texture) texture = nullptr;

    Vec2 size = size_;
    // One non-positive side replaces both: a 200 x 100 image at 100 pixels per unit becomes 2 x 1.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        size = texture ? Vec2{texture->width / pixelsPerUnit_, texture->height / pixelsPerUnit_}
                       : Vec2{1.0f, 1.0f};
    }
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const float ppu = camera.pixelsPerUnit();
    const Vec2 centre = camera.WorldToScreen(t.position());
    const Vec2 px{size.x * std::abs(scale.x) * ppu, size.y * std::abs(scale.y) * ppu};
    // A negative scale mirrors the image, so it cancels a flip that is already set; the size above
    // uses the absolute scale.
    const bool flipX = flipX_ != (scale.x < 0.0f);
    const bool flipY = flipY_ != (scale.y < 0.0f);
    const float degrees = t.rotation();

    if (texture) {
        const Rect dest{centre.x - px.x * 0.5f, centre.y - px.y * 0.5f, px.x, px.y};
        graphics.DrawTexture(*texture, nullptr, dest, c, degrees, flipX, flipY);
        return;
    }
    const float a = degrees * kDegToRad;
    const float cs = std::cos(a), sn = std::sin(a);
    const Vec2 h = px * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Vec2 pts[4];
    for (int i = 0; i < 4; ++i)
        pts[i] = centre + Vec2{corners[i].x * cs - corners[i].y * sn, corners[i].x * sn + corners[i].y * cs};
    graphics.FillConvex(pts, c);
}

}  // namespace engine
