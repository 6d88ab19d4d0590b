#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SkeletonData;
}

namespace game {

class Boss;
class Bot;
class Player;
struct BossTemplate;
struct LevelContent;

/// Creates the night's moving actors with their bodies, agents, skeletons and components.
/// All actors are root objects on layer Layers::Actor; their looks live on a child "Model"
/// carrying the SkeletonAnimation and the animation component (so the model can be offset
/// without moving the body).
///
///   Boss "Boss_<key>" (tag "Boss"): Rigidbody2D (dynamic, follows the transform the agent
///     moves), trigger CircleCollider2D 0.4, NavMeshAgent, Boss; children "Model"
///     (SkeletonAnimation of anim/boss with the template's skin, BossAnimation), "PosFire"
///     (0, 0.8; Boss::posFire), "Canvas", "StunEffect", "Blood1".."Blood3" (SkeletonAnimation).
///   Player "Player" (tag "Player"): Rigidbody2D (dynamic, moved by MovePosition), solid
///     CircleCollider2D 0.3, Player (isPlayer, starting stock), Joystick (Player::joystickMove);
///     child "Model" (SkeletonAnimation of anim/character, CharacterAnimation).
///   Bot "Bot_<seat>" (tag "Bot"): NavMeshAgent, Rigidbody2D (dynamic, follows the transform),
///     trigger CircleCollider2D 0.3, Bot (starting stock); child "Model" as for the player.
class ActorFactory {
public:
    static Boss& CreateBoss(const BossTemplate& tpl, engine::Vec2 position);
    static Player& CreatePlayer(const LevelContent& content, engine::Vec2 position);
    static Bot& CreateBot(const LevelContent& content, int seat, engine::Vec2 position);

    /// The skeleton of anim/<name>.json under the content's assets folder, read once; empty
    /// data when there is no such file (looks stay neutral and animations are refused).
    static std::shared_ptr<const engine::SkeletonData> Skeleton(const std::string& name);
};

}  // namespace game
