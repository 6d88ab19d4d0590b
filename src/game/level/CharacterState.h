#pragma once

namespace game {

enum class CharacterState : int { Idle = 0, Run = 1, OnWorking = 2, Dead = 3 };

}  // namespace game
