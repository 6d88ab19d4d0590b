/*
 * Turns a door-repair event into a decision on a later Update: the handler only raises a flag and
 * counts the offer, and Update consumes the flag and either pays and repairs or closes the offer.
 * Both outcomes set the time scale back to 1, act on the door of the room the player is in, and
 * clear the bosses' door flags.
 */
#include "game/ui/RepairOfferStandIn.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataResource.h"
#include "game/level/Boss.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/level/Room.h"

namespace game {

namespace {

// Null when any link is missing (level, player, room or door); callers then skip the door step but
// still resume time.
Door* PlayerDoor() {
    const Gameplay* gameplay = Gameplay::Current();
    const Player* player = gameplay ? gameplay->player.Get() : nullptr;
    const Room* room = player ? player->room.Get() : nullptr;
    return room ? room->door.Get() : nullptr;
}

void ClearDoorTargets() {
    const Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return;
    for (const auto& handle : gameplay->bosses)
        if (Boss* boss = handle.Get()) boss->isDestroyDoor = false;
}

}  // namespace

void RepairOfferStandIn::Awake() {
    framework::StaticBus<game::EventDoorRepair>::Subscribe(
        this, &RepairOfferStandIn::StaticBus_DoorRepair);
}

void RepairOfferStandIn::OnDestroy() {
    framework::StaticBus<game::EventDoorRepair>::Unsubscribe(
        this, &RepairOfferStandIn::StaticBus_DoorRepair);
}

// The door pauses the night right after posting, so the answer waits for the next frame.
void RepairOfferStandIn::StaticBus_DoorRepair(const game::EventDoorRepair&) {
    pending_ = true;
    ++offers_;
}

void RepairOfferStandIn::Update() {
    if (!pending_) return;
    // Cleared before acting, so several events ahead of one Update get a single answer, while
    // offers_ counts each event.
    pending_ = false;
    BValue<int>& gems = DataResource::gem();
    // Exactly 30 gems is enough and leaves 0.
    if (payWithGems && gems.value() >= kGemPrice) {
        gems.SetValue(gems.value() - kGemPrice);
        Repair();
    } else {
        Close();
    }
}

void RepairOfferStandIn::Repair() {
    engine::Engine::Get().time().SetTimeScale(1.0f);
    if (Door* door = PlayerDoor()) {
        door->LevelUp();
        door->Protect(kProtectSeconds);
    }
    ClearDoorTargets();
    ++repairs_;
    spdlog::info("door repaired ({} gems)", kGemPrice);
}

void RepairOfferStandIn::Close() {
    engine::Engine::Get().time().SetTimeScale(1.0f);
    if (Door* door = PlayerDoor()) door->DoorDestroy();
    ClearDoorTargets();
    spdlog::info("door repair declined");
}

}  // namespace game
