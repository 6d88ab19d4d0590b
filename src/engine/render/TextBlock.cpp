/*
 * Turns text into positioned lines once, then draws each segment as a texture. Draw goes through
 * Layout, which returns the stored result while its inputs are unchanged and also refreshes the
 * line and block heights that Draw needs for placement. Colour is applied only while drawing, so
 * fading text doesn't cause a new layout.
 */
#include "engine/render/TextBlock.h"

#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/render/RichText.h"

namespace engine {

const TextLayout& TextBlock::Layout(Graphics& graphics, std::string_view text, const TextStyle& style,
                                    float boxWidth) {
    // Without wrapping the width is stored as 0, so resizing the box keeps the layout valid.
    const float width = style.wrap ? boxWidth : 0.0f;
    if (valid_ && text == text_ && style == style_ && width == boxWidth_) return layout_;
    text_ = std::string(text);
    style_ = style;
    boxWidth_ = width;
    valid_ = true;
    FontLibrary& fonts = graphics.fonts();
    const int size = FontLibrary::ClampSize(style.pixelSize);
    const std::vector<TextRun> runs =
        style.richText ? RichText::Parse(text) : std::vector<TextRun>{{std::string(text), {}}};
    // A wrapping box narrower than a pixel still lays out (one character per line).
    layout_ = TextLayout::Build(runs, style.wrap ? std::max(width, 1.0f) : 0.0f,
                                [&](std::string_view s) { return fonts.Measure(s, size); });
    lineHeight_ = fonts.LineHeight(size) * style.lineSpacing;
    height_ = lineHeight_ * static_cast<float>(layout_.lines().size());
    return layout_;
}

void TextBlock::Draw(Graphics& graphics, std::string_view text, const TextStyle& style,
                     const Rect& box, Color color) {
    // Returns before Layout, so height() keeps its earlier value.
    if (text.empty() || color.a <= 0.0f) return;
    const TextLayout& layout = Layout(graphics, text, style, box.width);
    const int size = FontLibrary::ClampSize(style.pixelSize);
    const float top = box.y + box.height;
    float lineTop = top;
    switch (style.vertical) {
        case VerticalAlign::Top: lineTop = top; break;
        // With y growing upwards, a box at y = 100 of height 200 and text 120 high gives a top of
        // 260; the text spans 140 to 260 around the centre at 200.
        case VerticalAlign::Middle: lineTop = box.y + (box.height + height_) * 0.5f; break;
        case VerticalAlign::Bottom: lineTop = box.y + height_; break;
    }
    for (const TextLine& line : layout.lines()) {
        float x = box.x;
        if (style.horizontal == HorizontalAlign::Center) x = box.x + (box.width - line.width) * 0.5f;
        else if (style.horizontal == HorizontalAlign::Right) x = box.x + box.width - line.width;
        for (const TextSegment& seg : line.segments) {
            const Texture* tex = graphics.fonts().Render(seg.text, size);
            // A skipped segment doesn't shift the others, since each carries its own offset.
            if (!tex || !*tex) continue;
            const Color tint = seg.color ? seg.color->WithAlpha(seg.color->a * color.a) : color;
            // Whole-pixel positions keep the glyphs sharp. The rectangle starts at its bottom
            // edge, so the texture height is subtracted from the line's top.
            const Rect dest{std::round(x + seg.x), std::round(lineTop) - static_cast<float>(tex->height),
                            static_cast<float>(tex->width), static_cast<float>(tex->height)};
            graphics.DrawTexture(*tex, nullptr, dest, tint);
        }
        // Steps down by the unrounded height, so rounding doesn't add up over many lines.
        lineTop -= lineHeight_;
    }
}

}  // namespace engine
