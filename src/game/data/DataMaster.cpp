/*
 * Serves one advert switch as a plain bool and the other as an observable that callers can
 * subscribe to.
 */
#include "game/data/DataMaster.h"

namespace game {

bool DataMaster::adRewardSkip() {
    return instance()._adRewardSkip->value();
}
void DataMaster::SetAdRewardSkip(bool value) {
    instance()._adRewardSkip->SetValue(value);
}

BValue<bool>& DataMaster::adInterSkip() {
    return *instance()._adInterSkip;
}

void DataMaster::Init() {
    BDataBlock::Init();
    FillDefaults();
}

}  // namespace game
