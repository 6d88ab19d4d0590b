#pragma once

#include <string>

#include "engine/render/TextBlock.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A label on the interface: the string, its pixel size, its alignment inside the widget's
/// rectangle, wrapping to the rectangle's width, and the colour tags of RichText
/// (`<color=#RRGGBB>…</color>`, `<color=green>`). Text that does not fit the height spills
/// over above and below according to the vertical alignment; nothing is cut.
class Text : public Graphic {
public:
    explicit Text(std::string text = {}, int fontSize = 32, Color color = Color::White())
        : Graphic(color), text_(std::move(text)) {
        style_.pixelSize = fontSize;
    }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return style_.pixelSize; }
    void SetFontSize(int pixels) { style_.pixelSize = pixels; }
    HorizontalAlign horizontalAlign() const { return style_.horizontal; }
    VerticalAlign verticalAlign() const { return style_.vertical; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v) {
        style_.horizontal = h;
        style_.vertical = v;
    }
    bool wrap() const { return style_.wrap; }
    void SetWrap(bool on) { style_.wrap = on; }
    bool richText() const { return style_.richText; }
    void SetRichText(bool on) { style_.richText = on; }
    float lineSpacing() const { return style_.lineSpacing; }
    void SetLineSpacing(float spacing) { style_.lineSpacing = spacing; }
    const TextStyle& style() const { return style_; }
    /// The text without its colour tags (what the player reads).
    std::string PlainText() const;

    void DrawWidget(Graphics& graphics, const Rect& screenRect, Vec2 scale, float groupAlpha) override;
    bool Inspect(nlohmann::json& out) const override;

private:
    std::string text_;
    TextStyle style_{.pixelSize = 32,
                     .horizontal = HorizontalAlign::Center,
                     .vertical = VerticalAlign::Middle};
    TextBlock block_;
};

}  // namespace engine
