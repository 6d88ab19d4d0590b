#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/Tower.h"
#include "game/level/TowerConfig.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class Boss;
class Bullet;
class Gameplay;

/// The gun: fires homing bullets at the first boss in range, its interval and range shaped by
/// the room's devices, the player's skills and the owner's skin.
///
/// Times are scaled seconds, ranges world units measured in the plane. The skeleton plays
/// "Idle1".."Idle3" (looping, a fresh pick each time one ends) and "Attack" (once per shot).
class TowerGun : public Tower {
public:
    /// Bullets come from the shared pool: group 1, entry gun level + 1.
    static constexpr int kBulletPoolGroup = 1;
    static constexpr float kRangeBonus = 0.5f;    // added to every level's authored range
    static constexpr float kFireDelay = 0.15f;    // from the attack animation to the bullet leaving
    static constexpr float kAttackToIdle = 0.8f;  // the attack animation's return to idle
    static constexpr float kIronRangeFactor = 1.1f;         // owner skin "Iron"
    static constexpr float kSpaderDamageFactor = 1.1f;      // owner skin "Spader"
    static constexpr const char* kIdleAnimPrefix = "Idle";  // + 1..3
    static constexpr int kIdleAnimCount = 3;
    static constexpr std::array<std::string_view, kIdleAnimCount> kIdleAnims = {"Idle1", "Idle2",
                                                                               "Idle3"};
    static constexpr const char* kAttackAnim = "Attack";

    /// The fire sound (a path without extension tries .wav then .ogg); missing means silence.
    std::string clipFire = "audio/gun_fire";

    std::vector<TowerGunConfig> configs;
    float attackSpeed = 1.0f;
    float attackSpeedOrigin = 1.0f;
    float damage = 0.0f;
    float damageOrigin = 0.0f;
    float attackRange = 0.0f;
    float attackRangeOrigin = 0.0f;
    std::string boneName = "aim";
    engine::Vec2 aim;  // the aiming bone's local position (unit direction)

    void SetStats();
    void CheckAttackSpeed();
    Boss* GetBossInRangeAttack() const;
    void Attack();
    void AnimIdle();
    void DoubleDamage(float t);
    bool doubleDamage() const { return doubleDamage_; }
    float shotTimer() const { return shotTimer_; }

    void LevelUp() override;
    std::string GetDescription(int level) const override;
    const TowerConfig* GetConfig(int level) override;
    void Configure(const TowerTemplate& tpl) override;
    bool IsDoneRequire() override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    /// The first living boss within attackRange of the gun, in the night's boss order.
    Boss* BossInRange(const Gameplay& gameplay) const;
    /// Sets attackSpeed from the devices of `r` (the gun's room, or null), the player's skills
    /// when `o` (the room's owner, or null) is the player, and whether `inRange` (the boss in
    /// range, if any) is attacking the player.
    void UpdateAttackSpeed(const Gameplay* gameplay, const Boss* inRange, const Room* r,
                           const Character* o);
    Bullet* TakeBullet();
    void FindAudio();

    float shotTimer_ = 0.0f;
    bool started_ = false;
    bool warnedNoPool_ = false;
    engine::Handle<engine::AudioSource> audio_;
    std::shared_ptr<engine::AudioClip> fireClip_;
    bool doubleDamage_ = false;
    engine::TweenHandle doubleDamageTimer_;
    engine::TweenHandle idleTimer_;
};

}  // namespace game
