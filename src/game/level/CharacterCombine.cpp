#include "game/level/CharacterCombine.h"

namespace game {

void CharacterCombine::Start() {}

}  // namespace game
