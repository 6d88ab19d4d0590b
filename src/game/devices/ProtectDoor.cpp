/*
 * Follows the handles from player to room to door and shields what it finds. A missing link at any
 * step gives null, and Apply then does nothing.
 */
#include "game/devices/ProtectDoor.h"

#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/level/Room.h"

namespace game {

Door* ProtectDoor::PlayerDoor(const Gameplay& gameplay) {
    const Player* player = gameplay.player.Get();
    const Room* room = player ? player->room.Get() : nullptr;
    return room ? room->door.Get() : nullptr;
}

void ProtectDoor::Apply(Gameplay& gameplay, float seconds) {
    if (Door* door = PlayerDoor(gameplay)) door->Protect(seconds);
}

}  // namespace game
