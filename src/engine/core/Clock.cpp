/*
 * Converts between day numbers counted from 1970-01-01 and calendar dates, and reads the system's
 * clock and time zone. Both conversions count years from 1 March, so the leap day falls at the
 * year's end and one formula gives the month starts.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

// Day numbers and civil dates convert with Howard Hinnant's days-from-civil algorithm, exact for
// every date of the proleptic Gregorian calendar.
LocalDate Clock::DateOfDay(int64_t days) {
    // Counts from 0000-03-01 instead. Day 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306,
    // mp 10, hence 1970-01-01.
    const int64_t z = days + 719468;
    // Division truncates towards zero; the offset makes it round down, so z = -1 falls in era -1.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;                                       // [0, 146096]
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int64_t Clock::DayOfDate(const LocalDate& date) {
    const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = date.month > 2 ? date.month - 3 : date.month + 9;
    const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int64_t SystemClock::UtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::LocalOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a usable local time the zone counts as UTC.
    if (!localtime_r(&now, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
