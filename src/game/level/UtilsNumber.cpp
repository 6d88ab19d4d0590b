#include "game/level/UtilsNumber.h"

#include <spdlog/fmt/fmt.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

constexpr std::array<const char*, 5> kUnits = {"", "K", "M", "B", "T"};
// 1000^k stays finite up to k = 102; beyond that no double is large enough.
constexpr int kMaxPower = 102;

std::string Unit(int k) {
    if (k < static_cast<int>(kUnits.size())) return kUnits[static_cast<size_t>(k)];
    const int n = k - 5;
    std::string unit;
    unit += static_cast<char>('a' + n / 26);
    unit += static_cast<char>('a' + n % 26);
    return unit;
}

/// Whole hundredths of `shown` rounded down, forgiving the last bits of binary error
/// (1.15 is stored as 1.1499999...; its hundredths are 115, not 114).
long long FloorHundredths(double shown) {
    const double scaled = shown * 100.0;
    auto hundredths = static_cast<long long>(std::floor(scaled));
    if (static_cast<double>(hundredths + 1) <= scaled + std::fabs(scaled) * 1e-12) ++hundredths;
    return hundredths;
}

}  // namespace

long long UtilsNumber::RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kLimit = 9.0e18;  // inside long long
    if (value >= kLimit) return static_cast<long long>(kLimit);
    if (value <= -kLimit) return -static_cast<long long>(kLimit);
    const double floor = std::floor(value);
    const double diff = value - floor;
    double rounded = floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    return static_cast<long long>(rounded);
}

std::string UtilsNumber::Format(double value) {
    if (!std::isfinite(value)) return "0";
    if (value < minValueFormat) return fmt::format("{}", RoundHalfEven(value));

    int k = 0;
    long long hundredths = 0;
    if (value < 9.0e18) {
        // Whole counts, exactly: the fraction of a count never reaches the second decimal of
        // value / 1000^k for k >= 1.
        const auto v = static_cast<uint64_t>(value);
        uint64_t power = 1;
        while (v / power >= 1000) {
            power *= 1000;
            ++k;
        }
        hundredths = static_cast<long long>((v / power) * 100 + (v % power) / (power / 100));
    } else {
        double power = 1.0;
        // The tolerance keeps exact powers (1e93) from falling one unit short through rounding.
        while (k < kMaxPower && value >= power * 1000.0 * (1.0 - 1e-12)) {
            power *= 1000.0;
            ++k;
        }
        hundredths = FloorHundredths(value / power);
    }
    const long long whole = hundredths / 100;
    const long long cents = hundredths % 100;
    std::string number = fmt::format("{}", whole);
    if (cents != 0) {
        number += (cents % 10 == 0) ? fmt::format(".{}", cents / 10) : fmt::format(".{:02}", cents);
    }
    return number + Unit(k);
}

std::string UtilsNumber::Ratio(double current, double max) {
    return fmt::format("{}/{}", RoundHalfEven(current), RoundHalfEven(max));
}

std::string UtilsNumber::Plain(float value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0.0f) return "0";  // no "-0"
    return fmt::format("{}", value);
}

}  // namespace game
