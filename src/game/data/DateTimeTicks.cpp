#include "game/data/DateTimeTicks.h"

#include <algorithm>

namespace game {

DateTimeTicks::DateTime DateTimeTicks::FromTicks(std::int64_t ticks) {
    const std::int64_t clamped = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    return DateTime(Ticks(clamped - kUnixEpochTicks));
}

std::int64_t DateTimeTicks::ToTicks(DateTime moment) {
    const std::int64_t sinceUnix = moment.time_since_epoch().count();
    // Clamp before adding so values far outside the calendar cannot overflow.
    const std::int64_t lowest = -kUnixEpochTicks;
    const std::int64_t highest = kMaxTicks - kUnixEpochTicks;
    return std::clamp(sinceUnix, lowest, highest) + kUnixEpochTicks;
}

}  // namespace game
