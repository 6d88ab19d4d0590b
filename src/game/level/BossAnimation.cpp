#include "game/level/BossAnimation.h"

namespace game {

void BossAnimation::AnimIdle() {}
void BossAnimation::AnimRun() {}
void BossAnimation::AnimAttack() {}
void BossAnimation::AnimStune() {}
void BossAnimation::AnimDead() {}
void BossAnimation::AnimHit() {}
void BossAnimation::AnimStart() {}
void BossAnimation::AnimStop() {}
void BossAnimation::AnimFlip(bool) {}
void BossAnimation::KillAnimRun() {}

}  // namespace game
