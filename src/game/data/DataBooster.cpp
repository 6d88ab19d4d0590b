/*
 * Hands out references to the live record's booster counts, dereferencing the slots unchecked
 * because Init fills the empty ones after the base class has run.
 */
#include "game/data/DataBooster.h"

namespace game {

BValue<int>& DataBooster::amountFreezeAllBoss() {
    return *instance()._amountFreezeAllBoss;
}

BValue<int>& DataBooster::amountDoubleDamage() {
    return *instance()._amountDoubleDamage;
}

BValue<int>& DataBooster::amountLightning() {
    return *instance()._amountLightning;
}

BValue<int>& DataBooster::amountProtectDoor() {
    return *instance()._amountProtectDoor;
}

void DataBooster::Init() {
    BDataBlock::Init();
    FillDefaults();
}

}  // namespace game
