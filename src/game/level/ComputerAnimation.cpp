#include "game/level/ComputerAnimation.h"

namespace game {

void ComputerAnimation::AnimIdle() {}
void ComputerAnimation::AnimAction() {}

}  // namespace game
