#include "game/level/AutoPlayer.h"

namespace game {

void AutoPlayer::Update() {}
void AutoPlayer::Walk() {}
void AutoPlayer::Spend() {}

}  // namespace game
