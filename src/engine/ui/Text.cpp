/*
 * Draws a label by scaling a copy of its style to the screen and passing it to the text block.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/RichText.h"

namespace engine {

std::string Text::PlainText() const { return style_.richText ? RichText::StripTags(text_) : text_; }

void Text::DrawWidget(Graphics& graphics, const Rect& screenRect, Vec2 scale, float groupAlpha) {
    const Color c = DrawnColor(groupAlpha);
    if (text_.empty() || c.a <= 0.0f) return;
    TextStyle style = style_;
    // The vertical scale alone sets the glyph size: 32 at scale 0.5 becomes 16, and a size
    // rounding to 0 draws nothing.
    style.pixelSize = static_cast<int>(std::lround(style_.pixelSize * std::abs(scale.y)));
    if (style.pixelSize < 1) return;
    block_.Draw(graphics, text_, style, screenRect, c);
}

bool Text::Inspect(nlohmann::json& out) const {
    out["text"] = text_;
    return true;
}

}  // namespace engine
