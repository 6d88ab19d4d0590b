#pragma once

#include <string>

namespace game {

class UtilGame {
public:
    /// True when any current touch is over an interface element.
    static bool CheckTouchUI();
    /// A pronounceable name of ceil(len / 2) syllables (one for len <= 2).
    static std::string GenerateName(int len);
};

}  // namespace game
