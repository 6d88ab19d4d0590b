#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Graphics;

/// Base of the world visuals: something drawn at its object's transform in the world pass.
/// Renderers are drawn in increasing `sortingOrder`; among equal orders, farther ones (larger z)
/// first, then in creation order. Colour and alpha multiply whatever is drawn.
class Renderer : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Opacity 0..1 (the colour's alpha); for fades.
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = Clamp01(alpha); }

    /// Draws this renderer as `camera` sees it.
    virtual void Draw(Graphics& graphics, const Camera& camera) = 0;

protected:
    explicit Renderer(Color color = Color::White()) : color_(color) {}

private:
    int sortingOrder_ = 0;
    Color color_;
};

}  // namespace engine
