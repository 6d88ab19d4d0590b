#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/BossConfig.h"
#include "game/level/BossState.h"
#include "game/level/KeptGameplay.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class NavMeshAgent;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Character;
class RecoverHPBoss;
class BossAnimation;

/// A night's attacker: hunts a character, batters its door, kills it once the door is gone,
/// gains experience and levels, retreats to a recovery station to heal, can be stunned and held.
///
/// Object layout (made by the actor factory; any part may be missing): the boss object carries
/// the Boss, a NavMeshAgent, an AudioSource and a trigger collider; its children are "Model"
/// (SkeletonAnimation + BossAnimation), "Canvas" (hit-point bar and texts), "Blood1".."Blood3"
/// (blood-effect skeletons with animations "Hit1".."Hit3"), "StunEffect" (stun skeleton) and
/// "PosFire" (where bullets aim).
///
/// Distances are in world units measured in the plane; times in scaled seconds.
class Boss : public engine::Component {
public:
    static constexpr const char* kModelChild = "Model";
    static constexpr const char* kCanvasChild = "Canvas";
    static constexpr const char* kStunChild = "StunEffect";
    static constexpr const char* kPosFireChild = "PosFire";
    static constexpr const char* kBloodChildPrefix = "Blood";  // Blood1, Blood2, Blood3
    static constexpr int kBloodEffects = 3;
    /// The boss is at a point when it stands this close to it.
    static constexpr float kReachDistance = 0.5f;
    /// Bosses walk this many times the characters' speed.
    static constexpr float kSpeedFactor = 1.5f;
    /// Share of the maximum hit points healed per tick at a station, and the tick.
    static constexpr float kHealPercent = 20.0f;
    static constexpr float kHealInterval = 0.5f;
    /// A door hit lands this long after the strike that threw it.
    static constexpr float kDoorHitDelay = 0.3f;
    /// After a kill the boss chooses its next target this much later.
    static constexpr float kRetargetAfterKill = 0.8f;
    /// Experience for a kill.
    static constexpr float kKillExp = 10.0f;
    /// Stations this far away or farther are never chosen.
    static constexpr float kStationSearchDistance = 1000.0f;

    // Clip paths under the assets folder (a path without extension tries .wav then .ogg).
    // A missing clip only means silence.
    std::string clipFindTarget = "audio/boss_find_target";
    std::string clipAttackDoor = "audio/boss_attack_door";
    std::string clipKillCharacter = "audio/boss_kill_character";
    std::string clipDeath = "audio/boss_death";

    int id = 0;
    std::string key;  // template key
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
    /// Plays `clip` once on the boss's audio source at the sound volume (null: silence).
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    /// The point bullets fly to, in world space.
    engine::Vec2 firePosition() const;
    float barFill() const { return hpMax > 0.0f ? hp / hpMax : 0.0f; }
    const std::string& levelText() const { return levelText_; }
    const std::string& hpText() const { return hpText_; }
    BossAnimation* animation() const;
    engine::NavMeshAgent* agent() const;
    /// Seconds since the last strike and seconds spent striking at the current target.
    float strikeTimer() const { return strikeTimer_; }
    float strikingTime() const { return strikingTime_; }
    bool bloodPlaying() const { return bloodPlaying_; }
    bool stunEffectShown() const;
    /// A door hit thrown by the last strike is still on its way.
    bool doorHitPending() const;
    /// Stun, freeze or lock is holding the boss.
    bool held() const;
    /// The boss has been sent out (Active) and can be aimed at, hit, stunned or held. Before
    /// that it waits hidden at its station and nothing in the night touches it.
    bool activated() const { return activated_; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;  // OnUpdate

private:
    engine::Vec2 WalkingPoint() const;
    /// Makes `point` the walking point (a handle is made only when the point changes: the hunt
    /// names the same point every frame).
    void WalkTo(engine::GameObject& point);
    engine::Vec2 Position() const;
    void Init();
    void FindParts();
    void LoadClips();
    void UpdateHunt(float dt);
    void UpdateRecovery(float dt);
    void ThrowDoorHit();
    void ScanMachineHook();
    void FirstStrikeAtTarget();
    void TrapHook();
    bool AnyTargetAcceptable() const;
    bool Refuses(const Character* target) const;
    void ModelToX(float x);
    void SetAgentSpeed(float speed);
    void ShowPart(const engine::Handle<engine::GameObject>& part, bool shown);
    void PlayStateAnimation(BossState s);

    bool initialised_ = false;
    bool activated_ = false;
    bool stoppedAtEnd_ = false;
    int findDepth_ = 0;  // nested refused choices
    engine::Handle<engine::GameObject> model_;
    engine::Handle<engine::GameObject> canvas_;
    engine::Handle<engine::GameObject> stunEffect_;
    std::array<engine::Handle<engine::SkeletonAnimation>, kBloodEffects> blood_{};
    engine::Handle<engine::AudioSource> audio_;
    mutable engine::Handle<engine::NavMeshAgent> agent_;  // agent()'s kept answer
    mutable engine::Handle<BossAnimation> animation_;     // animation()'s kept answer
    KeptGameplay gameplay_;
    std::shared_ptr<engine::AudioClip> soundFindTarget_;
    std::shared_ptr<engine::AudioClip> soundAttackDoor_;
    std::shared_ptr<engine::AudioClip> soundKillCharacter_;
    std::shared_ptr<engine::AudioClip> soundDeath_;
    engine::TweenHandle modelMove_;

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
