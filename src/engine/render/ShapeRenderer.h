#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind { Rectangle, Circle, RoundedRectangle, Line };

/// A flat shape in the world, centred on its object and turned and scaled with its transform:
/// a rectangle, a circle (an ellipse when width and height differ), a rounded rectangle, filled
/// or as an outline, or a line from the object's position to `lineEnd`. Sizes in world units.
class ShapeRenderer : public Renderer {
public:
    explicit ShapeRenderer(ShapeKind kind = ShapeKind::Rectangle, Vec2 size = {1.0f, 1.0f},
                           Color color = Color::White())
        : Renderer(color), kind_(kind), size_(size) {}

    ShapeKind kind() const { return kind_; }
    void SetKind(ShapeKind kind) { kind_ = kind; }
    /// Width and height (a circle's diameter), in world units.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    /// Corner radius of a rounded rectangle, in world units.
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }
    /// Draw only the outline, `thickness` wide.
    bool outline() const { return outline_; }
    void SetOutline(bool outline) { outline_ = outline; }
    /// Outline and line width in world units.
    float thickness() const { return thickness_; }
    void SetThickness(float thickness) { thickness_ = thickness; }
    /// The far end of a line, relative to the object's position (in its local space).
    Vec2 lineEnd() const { return lineEnd_; }
    void SetLineEnd(Vec2 end) { lineEnd_ = end; }

    void Draw(Graphics& graphics, const Camera& camera) override;

private:
    ShapeKind kind_;
    Vec2 size_;
    float cornerRadius_ = 0.2f;
    bool outline_ = false;
    float thickness_ = 0.05f;
    Vec2 lineEnd_{1.0f, 0.0f};
    std::vector<Vec2> outer_;
    std::vector<Vec2> inner_;
};

}  // namespace engine
