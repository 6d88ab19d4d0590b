#pragma once

#include "engine/core/Math.h"

namespace game {

class Boss;
class Bot;
class Player;
struct BossTemplate;
struct LevelContent;

/// Creates the night's moving actors with their bodies, agents, skeletons and components.
class ActorFactory {
public:
    static Boss& CreateBoss(const BossTemplate& tpl, engine::Vec2 position);
    static Player& CreatePlayer(const LevelContent& content, engine::Vec2 position);
    static Bot& CreateBot(const LevelContent& content, int seat, engine::Vec2 position);
};

}  // namespace game
