/*
 * Converts an SDL keycode to the game's key in two stages: contiguous ranges are shifted by their
 * offset from the first code, then a switch picks out the remaining single keys.
 */
#include "engine/render/SdlKeyMap.h"

#include <SDL.h>

namespace engine {

Key KeyFromSdlKeycode(int32_t keycode) {
    // The offset is carried over unchanged, so Key must list A to Z consecutively, and likewise
    // each range below: SDLK_c is SDLK_a + 2 and gives Key::A + 2.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (keycode - SDLK_KP_1));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
        // SDL numbers keypad 0 after keypad 9, so it can't join the keypad range above.
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        default: return Key::None;
    }
}

}  // namespace engine
