#pragma once

namespace game {

/// The night's phases: set-up and opening zoom, the ready countdown, play, and the outcome.
enum class GameState : int { Start = 0, Readdy = 1, Play = 2, EndGame = 3 };

}  // namespace game
