#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

/// A filled rectangle on the interface: a colour, optionally a sprite (an image path under the
/// assets folder, tinted by the colour), optionally rounded corners (without a sprite), and a
/// fill amount 0..1 that shows only part of it (progress bars, timers) from the left or bottom
/// edge (`fillOrigin` 0) or from the right or top (`fillOrigin` 1).
class Image : public Graphic {
public:
    explicit Image(Color color = Color::White(), std::string sprite = {})
        : Graphic(color), sprite_(std::move(sprite)) {}

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string path) { sprite_ = std::move(path); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin == 1 ? 1 : 0; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    /// Corner radius in pixels (ignored with a sprite or a partial fill).
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

    /// The part of `rect` the fill shows.
    Rect FilledRect(const Rect& rect) const;

    void DrawWidget(Graphics& graphics, const Rect& screenRect, Vec2 scale, float groupAlpha) override;

private:
    std::string sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    float cornerRadius_ = 0.0f;
};

}  // namespace engine
