#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RectTransform;

/// Where a widget ended up: its rectangle in its parent's layout space (pixels, before any scale)
/// and the mapping from its own layout space to the screen, which carries the scales of the
/// widget and all its parents.
struct RectPlacement {
    /// The rectangle in the parent's layout space.
    Rect local{};
    /// Screen point = offset + p * scale for a point p of this widget's layout space.
    Vec2 offset{};
    Vec2 scale{1.0f, 1.0f};
    /// The rectangle on the screen.
    Rect screen{};

    Vec2 ToScreen(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    /// The whole screen, unscaled: what a canvas is.
    static RectPlacement Root();
    /// The placement of a child laid out by `rect` inside this one; a child without a
    /// RectTransform (null) fills this one.
    RectPlacement Child(const RectTransform* rect) const;
};

/// The rectangle of an interface widget relative to its parent's:
/// `anchorMin`/`anchorMax` are fractions of the parent's rectangle (0,0 = bottom-left); the
/// widget's size is the anchors' span plus `sizeDelta`; `anchoredPosition` places the `pivot`
/// relative to the anchors' reference point (the anchors' span interpolated at the pivot).
/// Units are pixels of the 720x1280 canvas.
///
/// The anchored position lives in the object's Transform (local position x, y) and the scale in
/// its local scale, so move and scale tweens on the transform move and scale the widget, and its
/// children, in pixels around the pivot. Rotation is not supported for widgets.
class RectTransform : public Component {
public:
    RectTransform() = default;
    /// The anchored position is written into the transform when the component wakes.
    RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta,
                  Vec2 pivot = {0.5f, 0.5f})
        : anchorMin_(anchorMin),
          anchorMax_(anchorMax),
          pivot_(pivot),
          sizeDelta_(sizeDelta),
          initialPosition_(anchoredPosition),
          initialPositionPending_(true) {}

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v) { pivot_ = v; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Local scale (x, y) of the object's transform.
    Vec2 scale() const;
    /// Stretches over the parent leaving these insets (pixels) at the left, bottom, right, top.
    void SetStretch(float left, float bottom, float right, float top);

    /// The rectangle inside a parent rectangle, in the parent's layout space.
    Rect LocalRectIn(const Rect& parent) const;
    /// The pivot point inside a parent rectangle, in the parent's layout space.
    Vec2 PivotIn(const Rect& parent) const;
    /// The widget's size in its own layout space (before scale), for the current parent.
    Vec2 rectSize() const { return {Placement().local.width, Placement().local.height}; }

    /// Resolves the placement through the parents up to the canvas (or the screen).
    RectPlacement Placement() const;
    /// The placement `object` gets as an interface element (its RectTransform, or filling its
    /// parent when it has none).
    static RectPlacement PlacementOf(const GameObject& object);
    Rect screenRect() const { return Placement().screen; }

    void Awake() override;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 initialPosition_{};
    bool initialPositionPending_ = false;
};

}  // namespace engine
