#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextBlock.h"

namespace engine {

/// Text in the world (labels, floating numbers), anchored at its object's position and sized
/// in world units so it zooms with the camera. Supports the colour tags of RichText. Rotation
/// is ignored.
class TextRenderer : public Renderer {
public:
    explicit TextRenderer(std::string text = {}, float fontSize = 0.5f, Color color = Color::White())
        : Renderer(color), text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Font size in world units (roughly the height of a capital letter plus descender).
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    /// How the text sits around the anchor point: centred by default.
    HorizontalAlign horizontalAlign() const { return horizontal_; }
    void SetHorizontalAlign(HorizontalAlign align) { horizontal_ = align; }
    VerticalAlign verticalAlign() const { return vertical_; }
    void SetVerticalAlign(VerticalAlign align) { vertical_ = align; }
    /// Wrap width in world units; 0 keeps each line whole.
    float maxWidth() const { return maxWidth_; }
    void SetMaxWidth(float width) { maxWidth_ = width; }
    bool richText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }

    void Draw(Graphics& graphics, const Camera& camera) override;
    bool Inspect(nlohmann::json& out) const override;

private:
    std::string text_;
    float fontSize_;
    HorizontalAlign horizontal_ = HorizontalAlign::Center;
    VerticalAlign vertical_ = VerticalAlign::Middle;
    float maxWidth_ = 0.0f;
    bool richText_ = true;
    TextBlock block_;
};

}  // namespace engine
