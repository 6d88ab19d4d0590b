#include "game/level/Bullet.h"

#include "game/level/Boss.h"
#include "game/level/Room.h"

namespace game {

void Bullet::Spawn(Room*, Boss*, float, int) {}
void Bullet::Active() {}
void Bullet::OnHit() {}
void Bullet::Update() {}

}  // namespace game
