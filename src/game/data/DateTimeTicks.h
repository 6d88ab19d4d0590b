#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace game {

/// Calendar moments stored as tick counts: 100-nanosecond units since 0001-01-01T00:00:00 UTC
/// (the proleptic Gregorian calendar), the form the daily-gift record keeps its time in.
///
/// Valid tick counts run from 0 to kMaxTicks (9999-12-31T23:59:59.9999999); conversions clamp
/// into that range, so a damaged stored value still gives a usable date.
class DateTimeTicks {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    /// A UTC moment with tick resolution on the system clock's (Unix) epoch.
    using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    /// Ticks at 1970-01-01T00:00:00 UTC.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    /// Ticks at 9999-12-31T23:59:59.9999999 UTC, the last representable moment.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// The moment `ticks` stands for (clamped to 0..kMaxTicks).
    static DateTime FromTicks(std::int64_t ticks);
    /// The tick count of `moment` (clamped to 0..kMaxTicks).
    static std::int64_t ToTicks(DateTime moment);
    /// Any system-clock moment at tick resolution (finer parts are dropped toward the past).
    template <typename Duration>
    static DateTime FromTimePoint(std::chrono::time_point<std::chrono::system_clock, Duration> t) {
        return std::chrono::floor<Ticks>(t);
    }
};

}  // namespace game
