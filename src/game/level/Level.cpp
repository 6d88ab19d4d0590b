/*
 * Collects the recovery stations and rooms under a map's root into the two lists that Level
 * offers.
 */
#include "game/level/Level.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/RecoverHPBoss.h"
#include "game/level/Room.h"

namespace game {

void Level::Load() {
    // Emptying both lists first makes a repeated call replace the old entries instead of adding to
    // them.
    recoverHPBosses.clear();
    rooms.clear();
    std::vector<RecoverHPBoss*> stations;
    std::vector<Room*> found;
    gameObject().GetComponentsInChildren(stations, false);
    gameObject().GetComponentsInChildren(found, false);
    for (RecoverHPBoss* station : stations) recoverHPBosses.emplace_back(station);
    for (Room* room : found) rooms.emplace_back(room);
}

}  // namespace game
