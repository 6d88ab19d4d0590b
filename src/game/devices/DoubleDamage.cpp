/*
 * Finds the guns in the player's room by walking its cells, then passes the duration to each. The
 * doubling and its timing are left to the guns themselves.
 */
#include "game/devices/DoubleDamage.h"

#include "game/level/Cell.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/level/TowerGun.h"

namespace game {

std::vector<TowerGun*> DoubleDamage::PlayerGuns(const Gameplay& gameplay) {
    std::vector<TowerGun*> guns;
    const Player* player = gameplay.player.Get();
    const Room* room = player ? player->room.Get() : nullptr;
    if (!room) return guns;
    for (const auto& handle : room->cells) {
        const Cell* cell = handle.Get();
        Tower* tower = cell ? cell->towerCurrent.Get() : nullptr;
        // The cast gives null both for an empty cell and for a tower that is not a gun, so one
        // test skips both.
        if (auto* gun = dynamic_cast<TowerGun*>(tower)) guns.push_back(gun);
    }
    return guns;
}

void DoubleDamage::Apply(Gameplay& gameplay, float seconds) {
    for (TowerGun* gun : PlayerGuns(gameplay)) gun->DoubleDamage(seconds);
}

}  // namespace game
