/*
 * Serves the volumes and the vibration flag by reference, so a change made through SetValue
 * reaches that value's subscribers.
 */
#include "game/data/DataSettings.h"

namespace game {

BValue<float>& DataSettings::soundVolume() {
    return *instance()._soundVolume;
}

BValue<float>& DataSettings::musicVolume() {
    return *instance()._musicVolume;
}

BValue<bool>& DataSettings::vibration() {
    return *instance()._vibration;
}

void DataSettings::Init() {
    BDataBlock::Init();
    FillDefaults();
}

}  // namespace game
