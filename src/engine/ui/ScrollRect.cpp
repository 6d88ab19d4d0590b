/*
 * Scrolls a content widget inside a viewport by changing the content's anchored position. Drag,
 * wheel and normalized position are worked out in screen pixels, and MoveContent alone converts
 * them to layout units. Clamp then measures the moved rectangles afresh and pulls the content back
 * within its limits, so it has to run after the move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::content() const {
    if (RectTransform* c = content_.Get()) return c;
    const Transform& t = transform();
    // With no content assigned, the first child serves, provided it has a RectTransform.
    return t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::MoveContent(Vec2 screenDelta) {
    RectTransform* c = content();
    if (!c || screenDelta == Vec2{}) return;
    const GameObject* parent = c->gameObject().parentObject();
    const RectPlacement space = parent ? RectTransform::PlacementOf(*parent) : RectPlacement::Root();
    // The anchored position is in the parent's layout space, so the parent's scale is divided out:
    // 30 screen pixels under a scale of 2 become 15. An axis scaled to zero does not move, which
    // avoids dividing by zero.
    const Vec2 local{space.scale.x != 0.0f ? screenDelta.x / space.scale.x : 0.0f,
                     space.scale.y != 0.0f ? screenDelta.y / space.scale.y : 0.0f};
    c->SetAnchoredPosition(c->anchoredPosition() + local);
}

void ScrollRect::Clamp() {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return;
    const Rect content = c->screenRect();
    const Rect view = v->screenRect();
    Vec2 shift{};
    if (vertical_) {
        const float viewTop = view.y + view.height, contentTop = content.y + content.height;
        // Content shorter than the view is pinned to its top. Taller content may leave no gap at
        // either end: with the view at 100 to 500 and the content at 150 to 750, the bottom gap
        // gives a shift of -50.
        if (content.height <= view.height || contentTop < viewTop) shift.y = viewTop - contentTop;
        else if (content.y > view.y) shift.y = view.y - content.y;
    }
    if (horizontal_) {
        const float viewRight = view.x + view.width, contentRight = content.x + content.width;
        // Horizontally, content that fits is pinned to the left edge.
        if (content.width <= view.width || content.x > view.x) shift.x = view.x - content.x;
        else if (contentRight < viewRight) shift.x = viewRight - contentRight;
    }
    MoveContent(shift);
}

void ScrollRect::ScrollBy(Vec2 screenDelta) {
    // Movement on a disabled axis is dropped here, since MoveContent itself does not look at the
    // axis flags.
    MoveContent({horizontal_ ? screenDelta.x : 0.0f, vertical_ ? screenDelta.y : 0.0f});
    Clamp();
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return 1.0f;
    const Rect content = c->screenRect();
    const Rect view = v->screenRect();
    const float range = content.height - view.height;
    // Content that fits has no scroll range and reports 1, the top; this also keeps the division
    // below valid.
    if (range <= 0.0f) return 1.0f;
    // How far the content's top sticks out above the view. Content 1000 high in a view of 400 has
    // a range of 600, so an offset of 150 gives 0.75.
    const float offset = (content.y + content.height) - (view.y + view.height);
    return Clamp01(1.0f - offset / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return;
    const Rect content = c->screenRect();
    const Rect view = v->screenRect();
    const float range = std::max(0.0f, content.height - view.height);
    // The inverse of the getter: 0.75 with a range of 600 puts the content's top 150 above the
    // view's.
    const float wantedTop = view.y + view.height + (1.0f - Clamp01(position)) * range;
    MoveContent({0.0f, wantedTop - (content.y + content.height)});
    Clamp();
}

bool ScrollRect::OnBeginDrag(const PointerEventData& /*data*/) {
    // Declining when there is nothing to scroll lets the drag be offered to handlers further up.
    return (vertical_ || horizontal_) && content() != nullptr;
}

void ScrollRect::OnDrag(const PointerEventData& data) { ScrollBy(data.delta); }

bool ScrollRect::OnScroll(const PointerEventData& data) {
    if (!vertical_ && !horizontal_) return false;
    // Wheel away from the user shows what lies above: the content moves down.
    const float pixels = -data.scroll * sensitivity_;
    // Vertical scrolling takes the wheel when both axes are on. Horizontally the sign flips back,
    // so a wheel turn away from the user moves the content right and shows what lies to the left.
    ScrollBy(vertical_ ? Vec2{0.0f, pixels} : Vec2{-pixels, 0.0f});
    // Taken even when the content is already at its limit, so an outer scroll area does not start
    // moving.
    return true;
}

}  // namespace engine
