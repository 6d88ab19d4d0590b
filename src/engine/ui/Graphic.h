#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphics;

/// Base of the visible interface elements (Image, Text): a colour with alpha, a tint set by a
/// button's state, whether the element catches pointer input (`raycastTarget`), and the grey
/// look of something not yet available (`grey`: drawn in the grey of its own brightness, a
/// sprite included, alpha kept).
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Opacity 0..1 (the colour's alpha); for fades.
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = Clamp01(alpha); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    /// Multiplies the colour when drawn; set by a Button from its state.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    bool grey() const { return grey_; }
    void SetGrey(bool on) { grey_ = on; }
    /// The colour actually drawn, with a canvas group's alpha applied (greyed when grey).
    Color DrawnColor(float groupAlpha) const {
        const Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
                      color_.a * tint_.a * groupAlpha};
        return grey_ ? Greyed(c) : c;
    }
    /// `c` in the grey of its brightness (Rec. 601 weights), alpha kept.
    static Color Greyed(Color c) {
        const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        return {y, y, y, c.a};
    }

    /// Draws the element into its screen rectangle; `scale` is the widget's total scale (for
    /// text sizes), `groupAlpha` the product of the canvas groups' alphas above it.
    virtual void DrawWidget(Graphics& graphics, const Rect& screenRect, Vec2 scale,
                            float groupAlpha) = 0;

protected:
    explicit Graphic(Color color = Color::White()) : color_(color) {}

private:
    Color color_;
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    bool grey_ = false;
};

}  // namespace engine
