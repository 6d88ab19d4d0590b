#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/Tower.h"
#include "game/level/TowerConfig.h"

namespace game {

class Boss;

/// The gun: fires homing bullets at the first boss in range, its interval and range shaped by
/// the room's devices, the player's skills and the owner's skin.
class TowerGun : public Tower {
public:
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
    float shotTimer_ = 0.0f;
    bool doubleDamage_ = false;
    engine::TweenHandle doubleDamageTimer_;
    engine::TweenHandle idleTimer_;
};

}  // namespace game
