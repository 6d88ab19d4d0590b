/*
 * Names the states a character can be in and gives their text form.
 */
#pragma once

namespace game {

enum class CharacterState : int { Idle = 0, Run = 1, OnWorking = 2, Dead = 3 };

inline const char* ToString(CharacterState state) {
    switch (state) {
        case CharacterState::Idle:
            return "Idle";
        case CharacterState::Run:
            return "Run";
        case CharacterState::OnWorking:
            return "OnWorking";
        case CharacterState::Dead:
            return "Dead";
    }
    // Reached only by a value cast from outside the four enumerators.
    return "?";
}

}  // namespace game
