#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Keyboard keys the game reacts to. Escape doubles as the phone's back key (the platform maps
/// Android's AC_BACK onto it). Scripts name keys with KeyName's spelling.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Escape, Space, Return, Backspace, Tab, LeftShift, RightShift, LeftCtrl, RightCtrl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Count
};

/// The back key of a phone; the same key as Escape.
constexpr Key kBackKey = Key::Escape;

/// "A".."Z", "0".."9", "Up", "Escape", "F1", "Keypad0"...; "None" for Key::None.
std::string_view KeyName(Key key);
/// Parses a key name case-insensitively; also accepts "Back" (Escape), "Enter" (Return),
/// "Esc", "ArrowUp"-style arrow names and "Alpha0".."Alpha9".
std::optional<Key> ParseKey(std::string_view name);

}  // namespace engine
