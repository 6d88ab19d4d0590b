#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A pointer happening as a widget sees it. Positions in screen coordinates.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};
    /// Movement since the pointer's previous event.
    Vec2 delta{};
    Vec2 pressPosition{};
    /// Wheel notches, positive = away from the user.
    float scroll = 0.0f;
};

/// Base of the components that react to pointer input on the interface (buttons, scroll
/// areas, a joystick pad). The interface system finds the topmost raycast target under the
/// pointer and offers each event to the handlers on that object, then on its parents, until one
/// says it took it:
///  - OnPointerDown returning true makes the handler the pressed one: it gets OnPointerUp when
///    the pointer lifts, and OnPointerClick when that happens over it (or over its children).
///  - Once the pointer has moved 10 pixels, OnBeginDrag is offered; the taker gets OnDrag and
///    OnEndDrag. A drag taken by another handler ends the press without a click.
///  - OnScroll is offered the mouse wheel under the pointer.
///  - OnPointerEnter and OnPointerExit go to every handler on the object under the pointer and
///    on its parents, as the pointer comes over them and leaves them (moving onto a child does
///    not leave the parent). The mouse hovers; a finger enters with its press and leaves when
///    it lifts.
class PointerHandler : public Component {
public:
    virtual bool OnPointerDown(const PointerEventData& /*data*/) { return false; }
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    virtual bool OnBeginDrag(const PointerEventData& /*data*/) { return false; }
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
    virtual bool OnScroll(const PointerEventData& /*data*/) { return false; }
    virtual void OnPointerEnter(const PointerEventData& /*data*/) {}
    virtual void OnPointerExit(const PointerEventData& /*data*/) {}
};

}  // namespace engine
