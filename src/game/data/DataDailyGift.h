#pragma once

#include <cstdint>
#include <memory>

#include "game/data/BDataBlock.h"
#include "game/data/BValue.h"
#include "game/data/DateTimeTicks.h"

namespace game {

/// The seven-day daily-gift calendar: `countRecive` gifts claimed so far (the index of the next
/// day to claim, 0 to 7), `recieved` true once the current period's gift is claimed, and `time`,
/// the UTC moment from which the current period is counted. The time is stored as ticks
/// (100-nanosecond units since 0001-01-01, see DateTimeTicks); 0 before the first reset.
/// Stored in "Game.DataDailyGift"; every accessor reaches the live record.
class DataDailyGift : public BDataBlock<DataDailyGift> {
public:
    static constexpr const char* kFullTypeName = "Game.DataDailyGift";

    static BValue<int>& countRecive();
    static void SetCountRecive(std::shared_ptr<BValue<int>> replacement);
    static BValue<bool>& recieved();
    static void SetRecieved(std::shared_ptr<BValue<bool>> replacement);

    /// The period's start as a calendar moment.
    static DateTimeTicks::DateTime time();
    /// Stores `moment` as ticks through the observable: the same moment notifies nobody.
    static void SetTime(DateTimeTicks::DateTime moment);
    /// The stored tick count itself, for following changes of `time`.
    static BValue<std::int64_t>& timeTicks();

protected:
    void Init() override;

private:
    friend class BDataBlock<DataDailyGift>;
    /// Seven gifts: 0 before the first claim, 7 once the calendar is finished.
    static constexpr BRange<int> kDaysRange{0, 7};
    static constexpr BRange<std::int64_t> kTicksRange{0, DateTimeTicks::kMaxTicks};
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_countRecive", self._countRecive, 0, kDaysRange);
        visit("_recived", self._recived, false);
        visit("_time", self._time, std::int64_t{0}, kTicksRange);
    }

    std::shared_ptr<BValue<int>> _countRecive;
    std::shared_ptr<BValue<bool>> _recived;
    std::shared_ptr<BValue<std::int64_t>> _time;
};

}  // namespace game
