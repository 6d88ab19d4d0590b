/*
 * Serves the gem and ticket counts as shared observables; the setters swap in another BValue
 * through ReplaceField, while an amount is changed with SetValue on the returned reference.
 */
#include "game/data/DataResource.h"

namespace game {

BValue<int>& DataResource::gem() {
    return *instance()._gem;
}
void DataResource::SetGem(std::shared_ptr<BValue<int>> replacement) {
    ReplaceField(instance()._gem, std::move(replacement), "_gem");
}

BValue<int>& DataResource::ticket() {
    return *instance()._ticket;
}
void DataResource::SetTicket(std::shared_ptr<BValue<int>> replacement) {
    ReplaceField(instance()._ticket, std::move(replacement), "_ticket");
}

void DataResource::Init() {
    BDataBlock::Init();
    FillDefaults();
}

}  // namespace game
