/*
 * Resolves anchors, pivot, size and scale into rectangles in layout space and on the screen.
 * PlacementOf climbs to the root, then each level on the way back applies Child to its parent's
 * placement. Nothing is cached, so a placement reflects the current transforms, and each query
 * costs a walk up the parents.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectPlacement RectPlacement::Root() {
    RectPlacement p;
    p.local = p.screen = Screen::Bounds();
    return p;
}

RectPlacement RectPlacement::Child(const RectTransform* rect) const {
    RectPlacement child;
    // An object without a RectTransform hands its parent's rectangle and mapping on unchanged, so
    // its own transform has no effect on the layout.
    if (!rect) {
        child = *this;
        return child;
    }
    const Rect L = rect->LocalRectIn(local);
    const Vec2 pv = rect->PivotIn(local);
    const Vec2 s = rect->scale();
    // p -> parent(pv + (p - pv) * s)
    child.local = L;
    child.scale = {scale.x * s.x, scale.y * s.y};
    // Chosen so that the pivot stays put while the rest scales around it. With parent offset 0 and
    // scale 1, a pivot at 100 and scale 0.5 give offset 50, and the pivot maps to 50 + 100 * 0.5 =
    // 100.
    child.offset = {offset.x + (pv.x - pv.x * s.x) * scale.x, offset.y + (pv.y - pv.y * s.y) * scale.y};
    const Vec2 a = child.ToScreen({L.x, L.y});
    const Vec2 b = child.ToScreen({L.x + L.width, L.y + L.height});
    // A negative scale swaps the corners, so the minimum and absolute values keep the screen
    // rectangle's size positive.
    child.screen = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return child;
}

void RectTransform::Awake() {
    // The anchored position given at construction goes into the transform once attached.
    if (initialPositionPending_) {
        initialPositionPending_ = false;
        SetAnchoredPosition(initialPosition_);
    }
}

Vec2 RectTransform::anchoredPosition() const {
    // Before Awake the transform does not hold the constructor's position yet, so layout queries
    // read it from here.
    if (initialPositionPending_) return initialPosition_;
    const Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // An explicit position set before Awake wins; with the flag left on, Awake would overwrite it.
    initialPositionPending_ = false;
    const Vec3 p = transform().localPosition();
    // Keeps z, which the layout does not use.
    transform().SetLocalPosition({position.x, position.y, p.z});
}

Vec2 RectTransform::scale() const {
    const Vec3 s = transform().localScale();
    return {s.x, s.y};
}

// The position depends on the current pivot, so set the pivot first. Example: parent width 100,
// left 10, right 30, pivot 0.5 give a size delta of -40 and a position of -10; the pivot lands at
// 40 and the width is 60, so the widget spans 10 to 70.
void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // With the anchors spread, the reference point is the pivot's spot in the parent; shift by
    // the difference of the insets.
    SetAnchoredPosition({left * (1.0f - pivot_.x) - right * pivot_.x,
                         bottom * (1.0f - pivot_.y) - top * pivot_.y});
}

Vec2 RectTransform::PivotIn(const Rect& parent) const {
    const Vec2 amin{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    const Vec2 amax{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    const Vec2 reference{amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
    return reference + anchoredPosition();
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    // Insets larger than the parent collapse the widget to zero size instead of turning it inside
    // out.
    const float w = std::max(0.0f, (anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x);
    const float h = std::max(0.0f, (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y);
    const Vec2 pv = PivotIn(parent);
    return {pv.x - pivot_.x * w, pv.y - pivot_.y * h, w, h};
}

RectPlacement RectTransform::PlacementOf(const GameObject& object) {
    const GameObject* parent = object.parentObject();
    // Only an outermost canvas takes the whole screen; one nested under another canvas is laid out
    // like any other widget.
    if (object.GetComponent<Canvas>() && (!parent || !parent->GetComponentInParent<Canvas>()))
        return RectPlacement::Root();
    const RectPlacement parentPlacement = parent ? PlacementOf(*parent) : RectPlacement::Root();
    return parentPlacement.Child(object.GetComponent<RectTransform>());
}

RectPlacement RectTransform::Placement() const { return PlacementOf(gameObject()); }

}  // namespace engine
