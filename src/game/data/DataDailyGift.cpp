/*
 * Exposes the daily-gift record's count, claimed flag and period start, converting the last
 * between stored ticks and a calendar moment.
 */
#include "game/data/DataDailyGift.h"

namespace game {

BValue<int>& DataDailyGift::countRecive() {
    return *instance()._countRecive;
}
void DataDailyGift::SetCountRecive(std::shared_ptr<BValue<int>> replacement) {
    ReplaceField(instance()._countRecive, std::move(replacement), "_countRecive");
}

BValue<bool>& DataDailyGift::recieved() {
    return *instance()._recived;
}
void DataDailyGift::SetRecieved(std::shared_ptr<BValue<bool>> replacement) {
    ReplaceField(instance()._recived, std::move(replacement), "_recived");
}

DateTimeTicks::DateTime DataDailyGift::time() {
    // The default tick count of 0 comes back as 0001-01-01, so callers get a very old date, not an
    // empty result.
    return DateTimeTicks::FromTicks(instance()._time->value());
}

void DataDailyGift::SetTime(DateTimeTicks::DateTime moment) {
    instance()._time->SetValue(DateTimeTicks::ToTicks(moment));
}

BValue<std::int64_t>& DataDailyGift::timeTicks() {
    return *instance()._time;
}

void DataDailyGift::Init() {
    BDataBlock::Init();
    FillDefaults();
}

}  // namespace game
