/*
 * Gives access to the live record's level, which Init sets to 0 when none was stored.
 */
#include "game/data/DataLevel.h"

namespace game {

BValue<int>& DataLevel::level() {
    return *instance()._level;
}
void DataLevel::SetLevel(std::shared_ptr<BValue<int>> replacement) {
    ReplaceField(instance()._level, std::move(replacement), "_level");
}

void DataLevel::Init() {
    BDataBlock::Init();
    FillDefaults();
}

}  // namespace game
