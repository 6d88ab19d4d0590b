#pragma once

#include <string>

namespace game {

class UtilsNumber {
public:
    static constexpr double minValueFormat = 10000.0;
    /// Compact counts: below 10000 the rounded value (halves to even); above, "12.34K", "1M"...
    static std::string Format(double value);
};

}  // namespace game
