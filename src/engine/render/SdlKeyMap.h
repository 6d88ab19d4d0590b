#pragma once

#include <cstdint>

#include "engine/input/Key.h"

namespace engine {

/// The game's key for an SDL keycode (SDL_Keycode); Key::None for keys the game does not use.
/// Android's back key (SDLK_AC_BACK) is Escape.
Key KeyFromSdlKeycode(int32_t keycode);

}  // namespace engine
