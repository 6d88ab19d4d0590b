/*
 * Draws a sprite or a plain rectangle, cut down to the fill amount. FilledRect shrinks the
 * destination first, and a sprite's source area is then cropped by the same share, so a partial
 * fill uncovers the picture instead of squeezing it. Fully transparent or empty results return
 * before any texture is looked up.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"

namespace engine {

Rect Image::FilledRect(const Rect& r) const {
    if (fillMethod_ == FillMethod::None) return r;
    Rect out = r;
    if (fillMethod_ == FillMethod::Horizontal) {
        out.width = r.width * fillAmount_;
        // Keeps the right edge fixed: x 100, width 200 and a fill of 0.25 give width 50 at x 250.
        if (fillOrigin_ == 1) out.x = r.x + r.width - out.width;
    } else {
        out.height = r.height * fillAmount_;
        if (fillOrigin_ == 1) out.y = r.y + r.height - out.height;
    }
    return out;
}

void Image::DrawWidget(Graphics& graphics, const Rect& screenRect, Vec2 scale, float groupAlpha) {
    const Color c = DrawnColor(groupAlpha);
    if (c.a <= 0.0f) return;
    const Rect dest = FilledRect(screenRect);
    if (dest.width <= 0.0f || dest.height <= 0.0f) return;
    const bool partial = fillMethod_ != FillMethod::None && fillAmount_ < 1.0f;

    if (!sprite_.empty()) {
        const Texture& tex =
            grey() ? graphics.textures().GetGrey(sprite_) : graphics.textures().Get(sprite_);
        // A texture that tests false falls through to the plain fill below.
        if (tex) {
            Rect source{0.0f, 0.0f, static_cast<float>(tex.width), static_cast<float>(tex.height)};
            if (partial) {
                if (fillMethod_ == FillMethod::Horizontal) {
                    source.width = tex.width * fillAmount_;
                    if (fillOrigin_ == 1) source.x = tex.width - source.width;
                } else {
                    // Texture rows run top-down: the bottom part starts further down.
                    source.height = tex.height * fillAmount_;
                    // With 64 rows and a fill of 0.25, the bottom 16 rows start at row 48.
                    if (fillOrigin_ == 0) source.y = tex.height - source.height;
                }
            }
            graphics.DrawTexture(tex, &source, dest, c);
            return;
        }
    }
    // The smaller scale is used for both axes, and its absolute value keeps the radius positive on
    // a mirrored widget.
    const float radius = cornerRadius_ * std::min(std::abs(scale.x), std::abs(scale.y));
    if (radius > 0.0f && !partial)
        graphics.FillRoundedRect(dest, radius, c);
    else
        graphics.FillRect(dest, c);
}

}  // namespace engine
