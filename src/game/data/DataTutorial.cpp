/*
 * Serves the five lesson flags as plain bools, keeping the observables behind them private. Reads
 * and writes both go through instance(), so they meet in the same live record. The setters take
 * false as well, which makes a finished lesson pending again.
 */
#include "game/data/DataTutorial.h"

namespace game {

bool DataTutorial::completeTut() {
    return instance()._completeTut->value();
}
void DataTutorial::SetCompleteTut(bool value) {
    instance()._completeTut->SetValue(value);
}

bool DataTutorial::completeTutAirdrop() {
    return instance()._completeTutAirdrop->value();
}
void DataTutorial::SetCompleteTutAirdrop(bool value) {
    instance()._completeTutAirdrop->SetValue(value);
}

bool DataTutorial::completeTutBuildGun() {
    return instance()._completeTutBuildGun->value();
}
void DataTutorial::SetCompleteTutBuildGun(bool value) {
    instance()._completeTutBuildGun->SetValue(value);
}

bool DataTutorial::completeTutBuildEnergy() {
    return instance()._completeTutBuildEnergy->value();
}
void DataTutorial::SetCompleteTutBuildEnergy(bool value) {
    instance()._completeTutBuildEnergy->SetValue(value);
}

bool DataTutorial::completeTutBuildBTS() {
    return instance()._completeTutBuildBTS->value();
}
void DataTutorial::SetCompleteTutBuildBTS(bool value) {
    instance()._completeTutBuildBTS->SetValue(value);
}

// FillDefaults follows the base Init so that stored flags win and just the missing ones become
// false.
void DataTutorial::Init() {
    BDataBlock::Init();
    FillDefaults();
}

}  // namespace game
