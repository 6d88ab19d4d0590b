/*
 * Checks the conversion between calendar moments and 64-bit tick counts, including the clamping at
 * both ends of the range. The last test follows a moment through the daily gift record: it is set
 * as a date, compared and announced as ticks, and stored in the file as a plain integer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "DataTestSupport.h"
#include "game/data/DataDailyGift.h"
#include "game/data/DateTimeTicks.h"

namespace game::test {
namespace {

using namespace std::chrono;
using DateTime = DateTimeTicks::DateTime;

DateTime Utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    // sys_days gives midnight of the date, and the time of day is added on top.
    return DateTimeTicks::FromTimePoint(sys_days{year{y} / month{m} / day{d}} + hours{hh} +
                                        minutes{mm} + seconds{ss});
}

TEST(DateTimeTicksTest, KnownDatesConvertBothWays) {
    struct Case {
        DateTime moment;
        std::int64_t ticks;
    };
    // One tick is 100 ns and a day has 864000000000 of them. 1970 lies 719162 days after year 1,
    // which gives 621355968000000000. The last row adds 9999999 ticks to the final second, one
    // tick short of the year 10000.
    const std::vector<Case> cases = {
        {Utc(1, 1, 1), 0},
        {Utc(1970, 1, 1), 621355968000000000},
        {Utc(2000, 2, 29, 12, 30, 15), 630874242150000000},
        {Utc(2025, 1, 1), 638712864000000000},
        {Utc(2026, 1, 1), 639028224000000000},
        {Utc(9999, 12, 31, 23, 59, 59) + DateTimeTicks::Ticks(9'999'999), DateTimeTicks::kMaxTicks},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeTicks::ToTicks(c.moment), c.ticks);
        EXPECT_EQ(DateTimeTicks::FromTicks(c.ticks), c.moment);
    }
}

TEST(DateTimeTicksTest, ValuesOutsideTheCalendarAreClamped) {
    // Out-of-range input gives the nearest end instead of an error: -5 becomes tick 0, the first
    // moment of year 1.
    EXPECT_EQ(DateTimeTicks::FromTicks(-5), Utc(1, 1, 1));
    EXPECT_EQ(DateTimeTicks::FromTicks(INT64_MAX),
              DateTimeTicks::FromTicks(DateTimeTicks::kMaxTicks));
    EXPECT_EQ(DateTimeTicks::ToTicks(DateTime(DateTimeTicks::Ticks(INT64_MIN))), 0);
    EXPECT_EQ(DateTimeTicks::ToTicks(DateTime(DateTimeTicks::Ticks(INT64_MAX))),
              DateTimeTicks::kMaxTicks);
}

using DailyGiftTime = DataStoreTest;

TEST_F(DailyGiftTime, TimeIsStoredAsTicksAndTheSameMomentNotifiesNobody) {
    EXPECT_EQ(DataDailyGift::time(), Utc(1, 1, 1)) << "0 ticks before the first reset";
    int changes = 0;
    auto follower = DataDailyGift::timeTicks().eventValueChanged.Subscribe(
        [&](const std::int64_t&) { ++changes; });

    DataDailyGift::SetTime(Utc(2026, 1, 1));
    // The second call yields the same tick count, so the underlying value sees no change and the
    // counter stays at 1.
    DataDailyGift::SetTime(Utc(2026, 1, 1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(DataDailyGift::time(), Utc(2026, 1, 1));

    ASSERT_TRUE(DataDailyGift::Save());
    EXPECT_EQ(StoredFields("Game.DataDailyGift")["_time"], 639028224000000000);
}

}  // namespace
}  // namespace game::test
