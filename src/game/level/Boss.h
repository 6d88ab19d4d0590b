#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/BossConfig.h"
#include "game/level/BossState.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}

namespace game {

class Character;
class RecoverHPBoss;
class BossAnimation;

/// A night's attacker: hunts a character, batters its door, kills it once the door is gone,
/// gains experience and levels, retreats to a recovery station to heal, can be stunned and held.
class Boss : public engine::Component {
public:
    int id = 0;
    std::string key;   // template key
    BossState state = BossState::Idle;
    BossState stateTemp = BossState::Idle;
    std::vector<BossConfig> configs;
    int level = 0;
    float hp = 0.0f;
    float hpMax = 0.0f;
    float dmg = 0.0f;
    float dmgOrigin = 0.0f;
    float exp = 0.0f;
    float attackSpeed = 0.5f;
    float attackSpeedOrigin = 0.5f;
    float attackTime = 7.0f;
    float speedMove = 0.0f;
    engine::Handle<Character> characterTarget;
    engine::Handle<engine::GameObject> target;  // the point walked to
    engine::Handle<RecoverHPBoss> recoverHPNearest;
    bool recover = false;
    bool newTargetDoor = false;
    bool isDestroyDoor = false;
    bool isAttackPlayer = false;
    engine::Handle<engine::GameObject> posFire;  // where bullets aim

    void Active();
    void OnHit(float dmg);
    void OnStunned(float timeStunned);
    void OnLocked(float timeLocked);
    void OnFreeze(float timeFreeze);
    void OnDead();
    void KillTweenAttack();

    void SetStats();
    void FillHP();
    void Exp();
    void LevelUp();
    void FindTarget();
    void SetTarget(Character* target);
    void Movement();
    void OnAttack();
    void Attack();
    void CheckItem();
    void KillCharacter();
    void CheckHPLow();
    void FindRecoverHP();
    RecoverHPBoss* GetRecoverHPNearest();
    static bool CheckAllBotDead();

    /// The point bullets fly to, in world space.
    engine::Vec2 firePosition() const;
    float barFill() const { return hpMax > 0.0f ? hp / hpMax : 0.0f; }
    const std::string& levelText() const { return levelText_; }
    const std::string& hpText() const { return hpText_; }
    BossAnimation* animation() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;  // OnUpdate

private:
    engine::Vec2 WalkingPoint() const;

    std::string levelText_;
    std::string hpText_;
    float strikeTimer_ = 0.0f;
    float expTimer_ = 0.0f;
    float recoverTimer_ = 0.0f;
    float strikingTime_ = 0.0f;
    bool bloodPlaying_ = false;
    engine::TweenHandle pendingDoorHit_;
    engine::TweenHandle lockTimer_;
    engine::TweenHandle bloodTimer_;
};

}  // namespace game
