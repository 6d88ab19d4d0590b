#pragma once

namespace game {

/// What the last tap on a cell opened.
enum class CellState : int { Empty = 0, Build = 1, Upgrade = 2 };

}  // namespace game
