#pragma once

#include <compare>
#include <cstdint>

namespace engine {

/// A calendar day in the player's time zone.
struct LocalDate {
    int year = 1970;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    bool operator==(const LocalDate&) const = default;
    auto operator<=>(const LocalDate&) const = default;
};

/// The wall clock, for what is counted in calendar time (the daily gift, the first-open time,
/// advert capping), never for game timers, which run on Time. The engine holds one
/// (Engine::clock()); tests put a ManualClock in its place.
class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    virtual int64_t UtcMilliseconds() const = 0;
    /// Minutes the local time zone is ahead of UTC at this moment (negative west of Greenwich).
    virtual int LocalOffsetMinutes() const = 0;

    /// Milliseconds since 1970-01-01 00:00 of the local calendar.
    int64_t LocalMilliseconds() const {
        return UtcMilliseconds() + int64_t{LocalOffsetMinutes()} * 60'000;
    }
    /// Today's date in the local time zone.
    LocalDate LocalToday() const { return DateOfDay(FloorDiv(LocalMilliseconds(), 86'400'000)); }

    /// The date of day number `days` since 1970-01-01 (negative before it).
    static LocalDate DateOfDay(int64_t days);
    /// The day number since 1970-01-01 of `date`.
    static int64_t DayOfDate(const LocalDate& date);

private:
    static int64_t FloorDiv(int64_t a, int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }
};

/// The operating system's clock and time zone.
class SystemClock final : public Clock {
public:
    int64_t UtcMilliseconds() const override;
    int LocalOffsetMinutes() const override;
};

/// A clock that stands where it is put: tests set the moment and the time zone.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t utcMilliseconds = 0, int offsetMinutes = 0)
        : utc_(utcMilliseconds), offset_(offsetMinutes) {}

    int64_t UtcMilliseconds() const override { return utc_; }
    int LocalOffsetMinutes() const override { return offset_; }

    void Set(int64_t utcMilliseconds) { utc_ = utcMilliseconds; }
    void Advance(int64_t milliseconds) { utc_ += milliseconds; }
    void SetOffsetMinutes(int minutes) { offset_ = minutes; }

private:
    int64_t utc_;
    int offset_;
};

}  // namespace engine
