/*
 * Runs a gun device: it loads per-level stats, waits for a boss to come in range and fires bullets
 * at it on a timer. Configure fills the records, Start and LevelUp turn the current one into stats
 * through SetStats, and Update then drives each frame. Update looks for a boss, refreshes the
 * interval, advances the shot timer and calls Attack when it is due. The Origin fields hold the
 * values before room devices and owner skins, and the working values are rebuilt from them, so
 * bonuses don't pile up from shot to shot. The idle and attack animations share one timer handle.
 */
#include "game/level/TowerGun.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/pool/PoolManager.h"
#include "game/data/DataSettings.h"
#include "game/devices/TowerChemicalBottle.h"
#include "game/devices/TowerNavigationSystem.h"
#include "game/devices/TowerPowerBooster.h"
#include "game/level/Boss.h"
#include "game/level/Bullet.h"
#include "game/level/Character.h"
#include "game/level/GameState.h"
#include "game/level/Gameplay.h"
#include "game/level/Room.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

namespace {

constexpr const char* kSkinIron = "Iron";
constexpr const char* kSkinSpader = "Spader";

template <typename T>
T* RoomDevice(const Room* room, TowerType type) {
    // Yields null for a missing room, an empty slot or a device of another class, so callers need
    // just one check before applying a device's bonus.
    return room ? dynamic_cast<T*>(room->GetTower(type)) : nullptr;
}

bool OwnerWears(const Character* owner, const char* nameSkin) {
    return owner && owner->nameSkin() == nameSkin;
}

/// The player's bonus from a skill (its value times the points spent), 0 when not learnt.
float SkillBonus(const Gameplay& gameplay, SkillTreeType skill) {
    if (!gameplay.IsSkillTree(skill)) return 0.0f;
    return static_cast<float>(gameplay.SkillValue(skill) * gameplay.GetAmountSkillTree(skill));
}

}  // namespace

// --- configuration -------------------------------------------------------------------------

void TowerGun::Configure(const TowerTemplate& tpl) {
    // The base class takes its share of the template first; both speed fields then start equal,
    // and the records land in `configs` in template order, where the index is read as the level.
    Tower::Configure(tpl);
    attackSpeed = attackSpeedOrigin = tpl.attackSpeed;
    boneName = tpl.boneName;
    configs = ReadTowerLevels<TowerGunConfig>(tpl, [](TowerRecord& r, TowerGunConfig& c) {
        r.String("bullet", c.bullet)
            .Float("damage", c.damage)
            .Float("attackRange", c.attackRange)
            .Bool("require", c.require)
            .Int("levelRequire", c.levelRequire);
    });
}

const TowerConfig* TowerGun::GetConfig(int lvl) {
    return ConfigAt(configs, lvl);
}

std::string TowerGun::GetDescription(int lvl) const {
    const TowerGunConfig* c = Exact(configs, lvl);
    // A level without a record gives an empty text. The range printed below is the authored one,
    // without kRangeBonus, so a record of 4 reads "4" while the gun reaches 4.5.
    if (!c) return {};
    const std::string color = ColorText();
    return fmt::format("伤害: <color=#{0}>{1}</color> ", color, UtilsNumber::Plain(c->damage)) +
           fmt::format("攻击范围: <color=#{0}>{1}</color>", color,
                       UtilsNumber::Plain(c->attackRange));
}

// --- set-up and stats ----------------------------------------------------------------------

void TowerGun::Start() {
    Tower::Start();
    FindAudio();
    // Taken again from attackSpeed, so a value set after Configure becomes the base that
    // UpdateAttackSpeed scales from.
    attackSpeedOrigin = attackSpeed;
    shotTimer_ = attackSpeed;  // the first shot leaves as soon as a boss is in range
    // Update fires nothing until this is set, which keeps a gun from shooting before its stats
    // exist.
    started_ = true;
    SetStats();
}

void TowerGun::FindAudio() {
    // Repeated calls are harmless: a source or clip already found is kept. With no clip name or no
    // audio system fireClip_ stays null, and shots are then silent.
    if (!audio_) audio_ = gameObject().GetComponent<engine::AudioSource>();
    if (fireClip_ || clipFire.empty()) return;
    if (auto* system = engine::Engine::Get().GetSystem<engine::AudioSystem>())
        fireClip_ = system->LoadClip(clipFire);
}

// Rebuilds damage and range from the record of the current level. It overwrites what Attack
// derived from devices and skins; the next Attack applies those again.
void TowerGun::SetStats() {
    const TowerGunConfig* c = Clamped(configs, level);
    if (!c) {
        spdlog::error("Gun on '{}' has no level records; it keeps zero damage and range",
                      gameObject().Path());
        damage = damageOrigin = attackRange = attackRangeOrigin = 0.0f;
        return;
    }
    damage = c->damage;
    // The skill is a percentage and helps the player's own guns alone: a record of 10 with a skill
    // value of 20 gives 10 + 10 * 20 / 100 = 12. It goes into damageOrigin, so the later skin
    // factor multiplies it too.
    if (ownerIsPlayer()) {
        const Gameplay* gameplay = Gameplay::Current();
        if (gameplay && gameplay->IsSkillTree(SkillTreeType::WeaponDamage))
            damage += damage *
                      static_cast<float>(gameplay->SkillValue(SkillTreeType::WeaponDamage)) /
                      100.0f;
    }
    damageOrigin = damage;
    attackRangeOrigin = attackRange = c->attackRange + kRangeBonus;
    AnimIdle();
}

void TowerGun::LevelUp() {
    // SetStats picks its record by `level`, so the base class has to do its part of the upgrade
    // first.
    Tower::LevelUp();
    SetStats();
}

bool TowerGun::IsDoneRequire() {
    if (!Tower::IsDoneRequire()) return false;
    // The requirement sits in the record being upgraded to, not the current one. With no next
    // record the answer is false, which also stops upgrades at the last level. If that record asks
    // for generator level 2, the room's best generator must be 2 or higher, and a gun without a
    // room fails.
    const TowerGunConfig* next = Exact(configs, level + 1);
    if (!next) return false;
    if (!next->require) return true;
    const Room* r = room.Get();
    return r && r->TowerLevelMax(TowerType::EnergyGenerator) >= next->levelRequire;
}

// --- animation -----------------------------------------------------------------------------

void TowerGun::AnimIdle() {
    engine::SkeletonAnimation* s = skeleton();
    if (!s) return;
    // Drops the pending switch before a new one is scheduled; otherwise two chains of timers would
    // run and cut each other's animations short.
    idleTimer_.Kill();
    // The upper bound is exclusive, so k is 1, 2 or 3, and k - 1 indexes the name table.
    const int k = engine::Engine::Get().random().Range(1, kIdleAnimCount + 1);
    const std::string_view name = kIdleAnims[static_cast<size_t>(k - 1)];
    s->timeScale = 1.0f;
    if (!s->SetAnimation(0, name, true)) return;
    const engine::AnimationInfo* info = s->skeletonData().FindAnimation(name);
    if (!info || info->duration <= 0.0f) return;  // nothing to wait for: stay on this one
    // The timer belongs to this component and stops with it, so it may call back on `this`.
    idleTimer_ = engine::Tween::DelayedCall(info->duration, [this] { AnimIdle(); }).SetTarget(this);
}

// --- firing --------------------------------------------------------------------------------

Boss* TowerGun::GetBossInRangeAttack() const {
    const Gameplay* gameplay = Gameplay::Current();
    return gameplay ? BossInRange(*gameplay) : nullptr;
}

Boss* TowerGun::BossInRange(const Gameplay& gameplay) const {
    // Written as a negation so that NaN is refused along with negative values; a negative range
    // would turn positive once squared.
    if (!(attackRange >= 0.0f)) return nullptr;
    const float rangeSquared = attackRange * attackRange;
    const engine::Vec2 here = transform().position().xy();
    for (const auto& handle : gameplay.bosses) {
        Boss* boss = handle.Get();
        // A dead boss lies where it fell until the night ends, and one not yet sent out waits
        // hidden at its station: neither may hold the gun's aim.
        if (!boss || boss->state == BossState::Dead || !boss->activated()) continue;
        const engine::Vec2 d = boss->transform().position().xy() - here;
        // Comparing squares avoids a root: with range 4.5 the limit is 20.25, so a boss 3 across
        // and 3 up (18) is hit. The first match in list order wins, not the nearest.
        if (d.x * d.x + d.y * d.y <= rangeSquared) return boss;
    }
    return nullptr;
}

void TowerGun::CheckAttackSpeed() {
    const Gameplay* gameplay = Gameplay::Current();
    const Room* r = room.Get();
    UpdateAttackSpeed(gameplay, gameplay ? BossInRange(*gameplay) : nullptr, r,
                      r ? r->owner() : nullptr);
}

void TowerGun::UpdateAttackSpeed(const Gameplay* gameplay, const Boss* inRange, const Room* r,
                                 const Character* o) {
    const bool player = o && o->isPlayer;
    const auto bonus = [&](SkillTreeType skill) {
        // Skills count just for a room owned by the player; other owners get 0 here, while the
        // devices themselves still work for them.
        return player && gameplay ? SkillBonus(*gameplay, skill) : 0.0f;
    };
    // Each device is looked up only when its rule can apply (an owned room, a boss hunting the
    // player): this runs every frame for every gun with a boss in range.
    float s = attackSpeedOrigin;
    // attackSpeed is seconds between shots, so each bonus shrinks it. Bottle and its skill add up
    // before multiplying, the other two multiply on their own. From 1.0: bottle 10 plus skill 5
    // gives 0.85, a booster of 20 gives 0.68, and a speed skill of 10 gives 0.612.
    if (o)
        if (auto* bottle = RoomDevice<TowerChemicalBottle>(r, TowerType::ChemicalBottle))
            s = attackSpeedOrigin *
                (1.0f - (bottle->increase() + bonus(SkillTreeType::ChemicalBottle)) / 100.0f);
    if (inRange && inRange->isAttackPlayer)
        if (auto* booster = RoomDevice<TowerPowerBooster>(r, TowerType::PowerBooster))
            s *= 1.0f - booster->increase() / 100.0f;
    if (player) s *= 1.0f - bonus(SkillTreeType::WeaponAttackSpeed) / 100.0f;
    attackSpeed = s;
}

void TowerGun::Update() {
    // The room, its owner and the night's controller are read once for the frame: the hint and
    // the interval need them all.
    const Room* r = room.Get();
    const Character* o = r ? r->owner() : nullptr;
    const Gameplay* gameplay = gameplay_.Get();
    UpdateHint(o);
    if (!started_) return;
    if (!gameplay || gameplay->state == GameState::EndGame) return;
    // Uses the attackRange left by SetStats or by the last Attack, which is where device and skin
    // bonuses enter it.
    const Boss* inRange = BossInRange(*gameplay);
    if (!inRange) return;
    UpdateAttackSpeed(gameplay, inRange, r, o);
    // Time counts only while a boss is in range; when it leaves, the timer keeps its value and
    // resumes from there.
    shotTimer_ += engine::Engine::Get().time().deltaTime();
    if (shotTimer_ < attackSpeed) return;
    // Cleared before Attack, so the wait restarts even if Attack finds no target. Time beyond the
    // interval is dropped, which allows one shot per frame at most.
    shotTimer_ = 0.0f;
    Attack();
}

void TowerGun::Attack() {
    const Room* r = room.Get();
    // The range is worked out before the target is looked up, because the lookup reads it. From an
    // origin of 4.5, a device of 20 plus a skill of 5 gives 5.625, and the Iron skin raises that
    // to 6.1875. The else branch takes the bonus away once the device is gone.
    if (auto* nav = RoomDevice<TowerNavigationSystem>(r, TowerType::NavigationSystem)) {
        const float bonus = PlayerSkillBonus(SkillTreeType::NavigationSystem);
        attackRange = attackRangeOrigin * (1.0f + (nav->percentAttackRange() + bonus) / 100.0f);
    } else {
        attackRange = attackRangeOrigin;
    }
    const Character* o = owner();
    if (OwnerWears(o, kSkinIron)) attackRange *= kIronRangeFactor;

    Boss* boss = GetBossInRangeAttack();
    if (!boss || boss->state == BossState::Dead) return;

    const engine::Vec2 from = transform().position().xy();
    const engine::Vec2 d = (boss->firePosition() - from).Normalized();
    aim = d;

    Bullet* bullet = TakeBullet();
    if (bullet) {
        engine::Transform& t = bullet->transform();
        t.SetPosition(transform().position());
        const engine::Transform* parent = t.parent();
        // The angle is a world angle but the setter is local, so the parent's rotation is
        // subtracted: a bullet meant to face 90 under a parent turned by 30 gets 60.
        t.SetLocalRotation(Bullet::UpAngleDegrees(d) - (parent ? parent->rotation() : 0.0f));
    }

    if (engine::SkeletonAnimation* s = skeleton()) {
        // A pending idle switch would otherwise replace the attack animation partway through.
        idleTimer_.Kill();
        s->timeScale = 1.0f;
        s->SetAnimation(0, kAttackAnim, false);
        idleTimer_ =
            engine::Tween::DelayedCall(kAttackToIdle, [this] { AnimIdle(); }).SetTarget(this);
    }
    if (engine::AudioSource* audio = audio_.Get())
        audio->volume = DataSettings::soundVolume().value();

    // Computed from damageOrigin rather than damage, so repeated shots stay at 1.1 times instead
    // of growing.
    if (OwnerWears(o, kSkinSpader)) damage = damageOrigin * kSpaderDamageFactor;
    // Doubling applies to this shot's value alone and leaves `damage` as it was, so nothing needs
    // undoing when the effect ends.
    const float shot = doubleDamage_ ? 2.0f * damage : damage;
    if (!bullet) return;
    bullet->Spawn(room.Get(), boss, shot, level);

    // The bullet leaves a little after the attack animation starts; it flies even when the gun
    // is removed meanwhile, so the callback belongs to the bullet.
    engine::Handle<Bullet> shotBullet(bullet);
    // The gun may be gone when the call runs, so it captures no `this`: the handles are checked on
    // use, and the shared pointer keeps the clip alive.
    engine::Handle<engine::AudioSource> audio = audio_;
    std::shared_ptr<engine::AudioClip> clip = fireClip_;
    engine::Tween::DelayedCall(kFireDelay, [shotBullet, audio, clip] {
        if (engine::AudioSource* a = audio.Get(); a && clip) a->PlayOneShot(clip);
        if (Bullet* b = shotBullet.Get()) b->Active();
    }).SetTarget(&bullet->gameObject());
}

Bullet* TowerGun::TakeBullet() {
    // Pool entries count from 1 and levels from 0, so a level 0 gun takes entry 1.
    const int id = level + 1;
    if (framework::PoolManager::hasInstance()) {
        if (engine::GameObject* object =
                framework::PoolManager::instance()->Activate(kBulletPoolGroup, id)) {
            if (auto* bullet = object->GetComponent<Bullet>()) {
                bullet->poolGroup = kBulletPoolGroup;
                bullet->poolId = id;
                return bullet;
            }
            spdlog::error("Pool entry ({}, {}) is not a bullet", kBulletPoolGroup, id);
            // The wrong object was already activated, so it is handed back before falling through
            // to the one-off bullet.
            framework::PoolManager::instance()->Deactivate(kBulletPoolGroup, id, object);
        }
    }
    // No pooled bullet of this look: a one-off bullet keeps the gun working.
    if (!warnedNoPool_)
        spdlog::warn("Gun on '{}': the pool has no bullet ({}, {}); firing one-off bullets",
                     gameObject().Path(), kBulletPoolGroup, id);
    // Limits the warning to once per gun, since this path can run on every shot.
    warnedNoPool_ = true;
    Bullet& bullet = Bullet::Make(nullptr, "Bullet_" + std::to_string(id));
    return &bullet;
}

void TowerGun::DoubleDamage(float t) {
    doubleDamage_ = true;
    spdlog::info("翻倍伤害: {}", UtilsNumber::Plain(damage));
    // A second call restarts the window instead of letting the older timer end it early: 10
    // seconds started at 0 and again at 6 end at 16.
    doubleDamageTimer_.Kill();
    doubleDamageTimer_ =
        engine::Tween::DelayedCall(t, [this] { doubleDamage_ = false; }).SetTarget(this);
}

bool TowerGun::Inspect(nlohmann::json& out) const {
    out["level"] = level;
    // Reported without the doubling, which appears as its own flag.
    out["damage"] = damage;
    out["attackSpeed"] = attackSpeed;
    out["attackRange"] = attackRange;
    out["doubleDamage"] = doubleDamage_;
    return true;
}

}  // namespace game
