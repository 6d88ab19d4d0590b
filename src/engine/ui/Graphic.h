#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphics;

/// Base of the visible interface elements (Image, Text): a colour with alpha, a tint set by a
/// button's state, and whether the element catches pointer input (`raycastTarget`).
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
    /// The colour actually drawn, with a canvas group's alpha applied.
    Color DrawnColor(float groupAlpha) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
                color_.a * tint_.a * groupAlpha};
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
};

}  // namespace engine
