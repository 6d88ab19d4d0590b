#pragma once

#include <string>

namespace game {

/// Number texts of the level and the counters.
class UtilsNumber {
public:
    static constexpr double minValueFormat = 10000.0;
    /// Compact counts: below 10000 the rounded value (halves to even); above, "12.34K", "1M"...
    static std::string Format(double value);
    /// Nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static long long RoundHalfEven(double value);
    /// "{0}/{1}" of two values rounded half to even: the hit-point texts of bars.
    static std::string Ratio(double current, double max);
    /// A value in default number formatting: the shortest text that reads back as the same
    /// float ("100", "1.5", "0.25").
    static std::string Plain(float value);
};

}  // namespace game
