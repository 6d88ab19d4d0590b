#pragma once

#include "engine/core/Math.h"

namespace engine {

/// One pointer happening handed from the input system to the interface, in the order the
/// events arrived (a press and a release within one frame are two calls).
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel, Scroll };
    Kind kind = Kind::Move;
    int pointerId = 0;
    /// Screen coordinates (logical pixels, origin bottom-left, y up).
    Vec2 position{};
    /// Movement since this pointer's previous event, in screen pixels.
    Vec2 delta{};
    /// Wheel notches for Scroll, positive = away from the user.
    float scroll = 0.0f;
};

/// What the input system asks of the interface module, so that input does not depend on it:
/// whether a screen point is over an interface element, and the pointer events to route to
/// widgets. The interface's EngineSystem implements it; InputSystem finds it among the engine's
/// systems each frame, so the order in which the two systems are added does not matter.
class PointerInterface {
public:
    virtual ~PointerInterface() = default;
    /// True when an interface element that takes input lies under `screenPosition`.
    virtual bool IsPointerOverInterface(Vec2 screenPosition) const = 0;
    /// Routes one pointer event to the widgets.
    virtual void HandlePointerEvent(const PointerEvent& event) = 0;
};

}  // namespace engine
