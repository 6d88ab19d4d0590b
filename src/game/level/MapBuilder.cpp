#include "game/level/MapBuilder.h"

#include <cstdlib>

namespace game {

Level& MapBuilder::Instantiate(const MapTemplate&, const LevelContent&) { std::abort(); }

}  // namespace game
