/*
 * Draws a text label at its object's world position. World sizes are turned into pixels, the
 * TextBlock lays out the text, and the resulting box is shifted around the anchor by the alignment
 * before drawing.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {

void TextRenderer::Draw(Graphics& graphics, const Camera& camera) {
    if (text_.empty() || color().a <= 0.0f) return;
    const Transform& t = transform();
    // The absolute value keeps the size positive when the object is flipped by a negative scale.
    const float ppu = camera.pixelsPerUnit() * std::abs(t.lossyScale().y);
    TextStyle style;
    // A font size of 0.5 at 64 pixels per unit gives 32 pixels.
    style.pixelSize = static_cast<int>(std::lround(fontSize_ * ppu));
    if (style.pixelSize < FontLibrary::kMinPixelSize) return;  // too small to read
    style.horizontal = horizontal_;
    style.vertical = vertical_;
    style.richText = richText_;
    style.wrap = maxWidth_ > 0.0f;
    const float boxWidth = style.wrap ? maxWidth_ * ppu : 0.0f;
    const TextLayout& layout = block_.Layout(graphics, text_, style, boxWidth);
    // Wrapped text is aligned by the full wrap width, unwrapped text by its widest line.
    const float width = style.wrap ? boxWidth : layout.width();
    const float height = block_.height();

    const Vec2 anchor = camera.WorldToScreen(t.position());
    Rect box{anchor.x, anchor.y, width, height};
    if (horizontal_ == HorizontalAlign::Center) box.x -= width * 0.5f;
    else if (horizontal_ == HorizontalAlign::Right) box.x -= width;
    // For a height of 40, Middle subtracts 20, Top subtracts 40 and Bottom leaves the box at the
    // anchor.
    if (vertical_ == VerticalAlign::Middle) box.y -= height * 0.5f;
    else if (vertical_ == VerticalAlign::Top) box.y -= height;
    block_.Draw(graphics, text_, style, box, color());
}

bool TextRenderer::Inspect(nlohmann::json& out) const {
    out["text"] = text_;
    return true;
}

}  // namespace engine
