/*
 * Converts between Key values and their text names. KeyName indexes a table by the enum value, and
 * ParseKey searches the same table and then a list of aliases, so each name KeyName returns can be
 * parsed back.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Entries must follow the order of the Key enum, because the index is the enum value: Num0 is 27,
// after None and 26 letters, and finds "0". A key added to the enum needs its name at the same
// place here.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Up", "Down", "Left", "Right",
    "Escape", "Space", "Return", "Backspace", "Tab", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
    "Keypad8", "Keypad9",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Alias {
    std::string_view name;
    Key key;
};
// Accepted by ParseKey only; "Enter" gives Key::Return, whose KeyName is "Return".
constexpr Alias kAliases[] = {
    {"Back", Key::Escape},     {"Esc", Key::Escape},       {"Enter", Key::Return},
    {"ArrowUp", Key::Up},      {"ArrowDown", Key::Down},   {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right}, {"UpArrow", Key::Up},      {"DownArrow", Key::Down},
    {"LeftArrow", Key::Left},  {"RightArrow", Key::Right},
};

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view{"None"};
}

std::optional<Key> ParseKey(std::string_view name) {
    // "Alpha7" is cut to "7", which the table maps to Key::Num7.
    if (name.size() == 6 && EqualsIgnoreCase(name.substr(0, 5), "Alpha") &&
        std::isdigit(static_cast<unsigned char>(name[5])))
        name = name.substr(5);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<Key>(i);
    for (const Alias& alias : kAliases)
        if (EqualsIgnoreCase(alias.name, name)) return alias.key;
    // Distinct from the name "None", which parses successfully to Key::None.
    return std::nullopt;
}

}  // namespace engine
