#include "game/level/CharacterAnimation.h"

namespace game {

void CharacterAnimation::AnimIdle() {}
void CharacterAnimation::AnimRun() {}
void CharacterAnimation::AnimComputer() {}
void CharacterAnimation::AnimDead() {}
void CharacterAnimation::AnimFlip(bool) {}

}  // namespace game
