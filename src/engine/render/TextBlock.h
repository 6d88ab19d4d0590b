#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Graphics;

/// How a block of text is set: pixel size, alignment in its box, wrapping and markup.
struct TextStyle {
    int pixelSize = 32;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    /// Break lines to fit the box width; otherwise only at explicit line breaks.
    bool wrap = true;
    /// Interpret `<color=…>` tags; otherwise the text is shown as written.
    bool richText = true;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    bool operator==(const TextStyle&) const = default;
};

/// One text component's laid-out text, kept between frames and redone only when the text, its
/// style or its box width changes. Draws through the font library's texture cache.
class TextBlock {
public:
    /// Draws `text` aligned in `box` (screen coordinates). Runs without a tag colour use `color`;
    /// tag colours keep their own RGB and have their alpha multiplied by `color`'s alpha.
    void Draw(Graphics& graphics, std::string_view text, const TextStyle& style, const Rect& box,
              Color color);
    /// Lays the text out without drawing (for measuring); returns the layout.
    const TextLayout& Layout(Graphics& graphics, std::string_view text, const TextStyle& style,
                             float boxWidth);
    /// Total height in pixels of the last layout.
    float height() const { return height_; }

private:
    std::string text_;
    TextStyle style_{};
    float boxWidth_ = -1.0f;
    bool valid_ = false;
    TextLayout layout_;
    float lineHeight_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace engine
