#include "game/level/ActorFactory.h"

#include <cstdlib>

namespace game {

Boss& ActorFactory::CreateBoss(const BossTemplate&, engine::Vec2) { std::abort(); }
Player& ActorFactory::CreatePlayer(const LevelContent&, engine::Vec2) { std::abort(); }
Bot& ActorFactory::CreateBot(const LevelContent&, int, engine::Vec2) { std::abort(); }

}  // namespace game
