#pragma once

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

/// One raw input happening, as the platform's event pump or a script reports it. Both push the
/// same events into InputSystem::PushEvent, so a scripted run goes through the real input
/// handling. Positions are screen coordinates (logical 720x1280 pixels, origin bottom-left, y up).
struct InputEvent {
    enum class Type {
        PointerDown,  ///< a finger touched, or the left mouse button was pressed
        PointerMove,  ///< a finger or the mouse moved (the mouse also while no button is held)
        PointerUp,    ///< a finger lifted, or the left mouse button was released
        PointerCancel,  ///< the system took the pointer away (no click results)
        KeyDown,
        KeyUp,
        Wheel,      ///< mouse wheel; `wheel` in notches, positive = away from the user
        CancelAll,  ///< focus lost: every held pointer is cancelled and every held key released
    };

    Type type = Type::PointerMove;
    /// 0 is the mouse and the first finger.
    int pointerId = 0;
    Vec2 position{};
    Key key = Key::None;
    float wheel = 0.0f;

    static InputEvent Down(Vec2 position, int pointerId = 0) {
        return {Type::PointerDown, pointerId, position};
    }
    static InputEvent Move(Vec2 position, int pointerId = 0) {
        return {Type::PointerMove, pointerId, position};
    }
    static InputEvent Up(Vec2 position, int pointerId = 0) {
        return {Type::PointerUp, pointerId, position};
    }
    static InputEvent Cancel(int pointerId = 0) { return {Type::PointerCancel, pointerId, {}}; }
    static InputEvent KeyPressed(Key key) { return {Type::KeyDown, 0, {}, key}; }
    static InputEvent KeyReleased(Key key) { return {Type::KeyUp, 0, {}, key}; }
    static InputEvent Scroll(float notches, Vec2 position) {
        return {Type::Wheel, 0, position, Key::None, notches};
    }
    static InputEvent LoseFocus() { return {Type::CancelAll, 0, {}}; }
};

}  // namespace engine
