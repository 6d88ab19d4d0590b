/*
 * Runs a boss from its activation to its death: it picks a character, walks to the room, strikes
 * the door, kills whoever is exposed, and retreats to a station when weak. Update leads the way:
 * UpdateHunt sets the walking point and times the strikes, UpdateRecovery handles healing, and
 * Movement hands the point to the navigation agent last. The state decides which of these parts
 * act, and Active has to be called before the boss moves or takes damage. Door hits, releases from
 * a stun and the choice after a kill come later through delayed calls tied to the boss, so most of
 * them check the state again.
 */
#include "game/level/Boss.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "framework/pool/PoolManager.h"
#include "game/data/DataSettings.h"
#include "game/data/DataTutorial.h"
#include "game/devices/TowerDeathMachine.h"
#include "game/devices/TowerFridge.h"
#include "game/devices/TowerScanMachine.h"
#include "game/devices/TowerShockEngine.h"
#include "game/devices/TowerTrap.h"
#include "game/level/BossAnimation.h"
#include "game/level/Bot.h"
#include "game/level/Cell.h"
#include "game/level/Character.h"
#include "game/level/CharacterButton.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/Player.h"
#include "game/level/RecoverHPBoss.h"
#include "game/level/Room.h"
#include "game/level/Tower.h"
#include "game/level/UtilsNumber.h"

namespace game {

namespace {

// Target choice: a draw from 0-99 below this picks the player (the first night is gentler).
constexpr int kPlayerChance = 80;
constexpr int kPlayerChanceTutorial = 50;
// Striking time at one target: 3 s per level plus 7 s; 2 s during the first night.
constexpr float kAttackTimePerLevel = 3.0f;
constexpr float kAttackTimeBase = 7.0f;
constexpr float kAttackTimeTutorial = 2.0f;
// Experience: a point per second; level n needs 10 n + 10 points.
constexpr float kExpTick = 1.0f;
// The model slides to its side of the door, or back to the middle, in this time.
constexpr float kModelSlide = 0.2f;
// Bounds of the model's sideways offset at the door; the exact value is drawn between them, so
// several bosses at one door do not all stand on one point.
constexpr float kSideNear = 0.7f;
constexpr float kSideFar = 0.8f;
// The run animation comes back this long after the boss starts chasing an exposed character.
constexpr float kRunAfterDoorGone = 0.2f;
// Station: opened at four times speed, idle-open after 0.5 s; idle again 1 s after closing.
constexpr float kStationOpenSpeed = 4.0f;
constexpr float kStationIdleOpenAfter = 0.5f;
constexpr float kStationIdleAfterClose = 1.0f;
// Death: sound and animation 0.5 s after the blow; the boss is hidden 3 s after it.
constexpr float kDeathAnimAfter = 0.5f;
constexpr float kHideAfterDeath = 3.0f;
// Blood effect: one of three, marked playing this long.
constexpr float kBloodTime = 0.45f;
// An "Item" in the way: the boss strikes it and walks on this much later.
constexpr float kItemBreakTime = 0.5f;
// Level-up effect: pool kind, rise and duration.
constexpr int kLevelUpPoolGroup = 2;
constexpr int kLevelUpPoolId = 0;
constexpr float kLevelUpRise = 3.0f;
constexpr float kLevelUpTime = 2.0f;
// Skin bonuses of a room's owner against the boss striking its door.
constexpr const char* kSkinStun = "IT Two";  // 30 % to stun 3 s at the first strike
constexpr int kSkinStunChance = 30;
constexpr float kSkinStunTime = 3.0f;
constexpr const char* kSkinThorns = "Jokar";  // 2 % of the boss's max hit points per strike
constexpr float kSkinThornsPercent = 2.0f;
constexpr const char* kSkinSlow = "Mummies";  // strikes 20 % slower
constexpr float kSkinSlowFactor = 1.2f;
// Refused choices are drawn again; this many in a row means something is wrong.
constexpr int kMaxRedraws = 64;

float PlanarDistance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Vec2 Planar(const engine::GameObject& object) {
    const engine::Vec3 p = object.transform().position();
    return {p.x, p.y};
}

// A missing character counts as dead, so an empty handle in the bot list is treated like a fallen
// bot.
bool IsDead(const Character* c) {
    return !c || c->state == CharacterState::Dead;
}

// Returns a reference, so a room without an owner needs a string that outlives the call; the
// static one serves for that.
const std::string& OwnerSkin(const Room& room) {
    static const std::string none;
    const Character* owner = room.owner();
    return owner ? owner->nameSkin() : none;
}

template <typename T>
T* RoomDevice(const Room& room, TowerType type) {
    // Gives null both when the room has no such tower and when the tower is of another class, so
    // callers need a single check.
    return dynamic_cast<T*>(room.GetTower(type));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and stats

void Boss::Start() {
    Init();
}

// Start, Active, Update, OnHit and OnDead all call this, because any of them may come first. The
// flag makes the later calls do nothing, so a boss in play does not lose its level and hit points.
void Boss::Init() {
    if (initialised_) return;
    initialised_ = true;
    FindParts();
    LoadClips();
    ShowPart(model_, false);
    ShowPart(canvas_, false);
    ShowPart(stunEffect_, false);
    state = BossState::Idle;
    level = 0;
    // SetStats has to run first because it supplies hpMax. It writes the hit point text while hp
    // still has its old value, hence the second FillHP after filling up. The attack interval is
    // stored here as the base that FindTarget returns to.
    SetStats();
    hp = hpMax;
    FillHP();
    attackSpeedOrigin = attackSpeed;
}

void Boss::FindParts() {
    engine::Transform& t = transform();
    auto child = [&t](const std::string& name) -> engine::GameObject* {
        engine::Transform* c = t.Find(name);
        return c ? &c->gameObject() : nullptr;
    };
    model_ = child(kModelChild);
    canvas_ = child(kCanvasChild);
    stunEffect_ = child(kStunChild);
    // A fire point that was set beforehand is kept; the child is only the fallback.
    if (!posFire.Get()) posFire = child(kPosFireChild);
    for (int i = 0; i < kBloodEffects; ++i)
        if (engine::GameObject* b = child(kBloodChildPrefix + std::to_string(i + 1)))
            blood_[static_cast<size_t>(i)] = b->GetComponent<engine::SkeletonAnimation>();
    audio_ = gameObject().GetComponent<engine::AudioSource>();
    if (!audio_.Get()) audio_ = &gameObject().AddComponent<engine::AudioSource>();
}

void Boss::LoadClips() {
    auto* audio = engine::Engine::Get().GetSystem<engine::AudioSystem>();
    if (!audio) return;
    auto load = [audio](const std::string& path) {
        return path.empty() ? nullptr : audio->LoadClip(path);
    };
    soundFindTarget_ = load(clipFindTarget);
    soundAttackDoor_ = load(clipAttackDoor);
    soundKillCharacter_ = load(clipKillCharacter);
    soundDeath_ = load(clipDeath);
}

// Takes damage and maximum hit points from the entry for the current level, held within the list.
// The current hit points stay as they are, so a level gained in a fight raises the maximum without
// healing.
void Boss::SetStats() {
    if (configs.empty()) {
        spdlog::error("boss {}: no level configs", gameObject().name());
    } else {
        const auto index =
            static_cast<size_t>(std::clamp(level, 0, static_cast<int>(configs.size()) - 1));
        // Both values are set, so a fridge's reduction is gone after a level-up until the next
        // strike works it out again.
        dmg = dmgOrigin = configs[index].damage;
        hpMax = configs[index].hp;
    }
    // Levels are counted from 0 inside and shown from 1.
    levelText_ = "Lv " + std::to_string(level + 1);
    // After the tutorial, level 0 strikes at one target for 7 s and level 4 for 3 * 4 + 7 = 19 s
    // before the boss looks for another.
    attackTime = DataTutorial::completeTut()
                     ? kAttackTimePerLevel * static_cast<float>(level) + kAttackTimeBase
                     : kAttackTimeTutorial;
    FillHP();
}

void Boss::FillHP() {
    hpText_ = UtilsNumber::Ratio(hp, hpMax);
}

// Shows the boss and sends it on its first hunt. Init comes first because the parts must be known
// before they can be shown. A dead boss is not brought back.
void Boss::Active() {
    Init();
    if (state == BossState::Dead) return;
    activated_ = true;
    state = BossState::MoveToTarget;
    ShowPart(model_, true);
    ShowPart(canvas_, true);
    Gameplay* gameplay = Gameplay::Current();
    const float walk = gameplay && gameplay->hasContent() ? gameplay->content().factory.speedMove
                                                          : FactoryConfig{}.speedMove;
    // The speed is kept in speedMove as well as in the agent, since stuns, locks and items set the
    // agent to 0 and later restore it from here.
    speedMove = kSpeedFactor * walk;
    SetAgentSpeed(speedMove);
    transform().SetLocalRotation(0.0f);
    FindTarget();
}

// ---------------------------------------------------------------------------------------------
// Per frame

void Boss::Update() {
    Init();
    Gameplay* gameplay = gameplay_.Get();
    if (!gameplay) return;
    if (gameplay->cheats) {
        auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
        if (input && input->GetKeyDown(engine::Key::B)) OnDead();
    }
    if (!activated_ || state == BossState::Dead) return;
    if (gameplay->state != GameState::Play) {
        // The night is over (or not yet begun): the boss stands where it is for good.
        if (gameplay->state == GameState::EndGame && !stoppedAtEnd_) {
            stoppedAtEnd_ = true;
            if (engine::NavMeshAgent* a = agent()) a->SetStopped(true);
        }
        return;
    }

    const float dt = engine::Engine::Get().time().deltaTime();
    if (state == BossState::MoveToTarget || state == BossState::Attack) UpdateHunt(dt);
    if (state == BossState::Dead) return;  // its own strike's hooks may kill it
    Exp();
    // strikingTime_ grows only while the boss is in reach of its walking point, so the walk there
    // does not shorten its time at the target.
    if (strikingTime_ >= attackTime) FindTarget();
    UpdateRecovery(dt);
    // Runs last, so the agent gets the point chosen in this frame, also after a change of target
    // or the start of a retreat.
    Movement();
}

// First works out where to walk, then whether the boss is close enough to strike. Only the walking
// point is set here; Movement passes it on later in the same frame.
void Boss::UpdateHunt(float dt) {
    Character* hunted = characterTarget.Get();
    if (!hunted) return;  // nobody to hunt

    if (Room* room = hunted->room.Get()) {
        // The door of the hunted room is gone while someone still works there: go for that one.
        if (!room->door.Get()) {
            if (Character* owner = room->owner()) SetTarget(owner);
            // Read again because SetTarget can refuse the owner and end up with another character.
            hunted = characterTarget.Get();
            if (!hunted) return;
        }
        Room* huntedRoom = hunted->room.Get();
        if (!huntedRoom || huntedRoom->bossInRoom) {
            // Once a boss is inside, the character itself is the goal. Before that it is the
            // attack spot at the door, or the room object if no spot is set.
            WalkTo(hunted->gameObject());
        } else if (engine::GameObject* spot = huntedRoom->bossAttackTransform.Get()) {
            WalkTo(*spot);
        } else {
            WalkTo(huntedRoom->gameObject());
        }
    }
    if (!hunted->room.Get()) {
        // The hunted character is exposed (never had a room, or its door broke): chase it.
        WalkTo(hunted->gameObject());
        // While the flag is set, later frames do not schedule the run animation again.
        if (!isDestroyDoor) {
            isDestroyDoor = true;
            engine::Tween::DelayedCall(kRunAfterDoorGone, [this] {
                if (state == BossState::Dead) return;
                if (BossAnimation* anim = animation()) anim->AnimRun();
            }).SetTarget(this);
        }
    }

    // The timer also runs on the way, so after a walk longer than attackSpeed the first strike
    // falls on arrival. attackSpeed is the number of seconds between strikes; a larger value means
    // a slower boss.
    strikeTimer_ += dt;
    if (PlanarDistance(Position(), WalkingPoint()) <= kReachDistance) {
        strikingTime_ += dt;
        state = BossState::Attack;
        if (strikeTimer_ >= attackSpeed) {
            strikeTimer_ = 0.0f;
            OnAttack();
        }
    }
}

// Has two parts: arriving at the station, which happens once per retreat thanks to the recover
// flag, and healing in steps for as long as the state is RecoverHP.
void Boss::UpdateRecovery(float dt) {
    RecoverHPBoss* station = recoverHPNearest.Get();
    if (state == BossState::MoveToRecoverHP && !recover && station &&
        PlanarDistance(Position(), Planar(station->gameObject())) <= kReachDistance) {
        recover = true;
        state = BossState::RecoverHP;
        recoverTimer_ = 0.0f;
        if (BossAnimation* anim = animation()) anim->AnimIdle();
        station->AnimOpen(kStationOpenSpeed);
        station->ShowBatteries();
        // The delayed call holds a handle and not a pointer, so a station that has gone by then is
        // simply skipped.
        engine::Handle<RecoverHPBoss> opened = station;
        engine::Tween::DelayedCall(kStationIdleOpenAfter, [opened] {
            if (RecoverHPBoss* s = opened.Get()) s->AnimIdleOpen();
        }).SetTarget(station);
    }

    if (state != BossState::RecoverHP) return;
    recoverTimer_ += dt;
    if (recoverTimer_ >= kHealInterval) {
        recoverTimer_ = 0.0f;
        // Each interval gives back a fixed share of the maximum, and the clamp keeps the last step
        // from going above it.
        hp = std::clamp(hp + hpMax * kHealPercent / 100.0f, 0.0f, hpMax);
        if (hp >= hpMax) {
            if (station) {
                station->AnimClose();
                engine::Handle<RecoverHPBoss> closed = station;
                engine::Tween::DelayedCall(kStationIdleAfterClose, [closed] {
                    if (RecoverHPBoss* s = closed.Get()) s->AnimIdle();
                }).SetTarget(station);
            }
            // The state has to leave RecoverHP here because FindTarget does not change it.
            // FindTarget does clear the recover flag, which makes the next retreat possible.
            state = BossState::MoveToTarget;
            FindTarget();
        }
    }
    FillHP();
}

void Boss::Movement() {
    const engine::Vec2 point = WalkingPoint();
    // Set anew each frame because the walking point may be a moving character.
    if (engine::NavMeshAgent* a = agent()) a->SetDestination(point);
    // The model faces its walking point only until the first strike at a target.
    // FirstStrikeAtTarget then clears the flag and sets the facing that fits its side of the door.
    if (newTargetDoor)
        if (BossAnimation* anim = animation()) anim->AnimFlip(point.x >= Position().x);
}

// ---------------------------------------------------------------------------------------------
// Experience

void Boss::Exp() {
    expTimer_ += engine::Engine::Get().time().deltaTime();
    // Takes whole seconds off and keeps the rest: a frame of 2.5 s gives 2 points and leaves 0.5 s
    // for later.
    while (expTimer_ >= kExpTick) {
        expTimer_ -= kExpTick;
        exp += 1.0f;
    }
    // At the last level the points keep adding up; there is nothing left to reach.
    while (level + 1 < static_cast<int>(configs.size())) {
        // Level 0 needs 10 points and level 1 needs 20. A boss at level 0 with 35 points therefore
        // rises twice in one call and keeps 5, which matters when a kill brings many points at
        // once.
        const float need = 10.0f * static_cast<float>(level) + 10.0f;
        if (exp < need) break;
        exp -= need;
        LevelUp();
    }
}

void Boss::LevelUp() {
    // Level is an index into the list, so it stops at the last entry.
    if (level + 1 >= static_cast<int>(configs.size())) return;
    ++level;
    SetStats();

    // The new stats are already in force here; without a pool only the effect is missing.
    if (!framework::PoolManager::hasInstance()) return;
    Gameplay* gameplay = Gameplay::Current();
    engine::GameObject* effect =
        framework::PoolManager::instance()->Activate(kLevelUpPoolGroup, kLevelUpPoolId);
    if (!effect || !gameplay) return;
    // The effect rises to this point from 3 units below it: with the point at height 8 it starts
    // at 5. Its own depth is kept.
    const engine::Vec2 top = gameplay->posAidropSupply;
    const float z = effect->transform().position().z;
    effect->transform().SetPosition({top.x, top.y - kLevelUpRise, z});
    engine::Handle<engine::GameObject> shown = effect;
    engine::Tween::Move(effect->transform(), {top.x, top.y, z}, kLevelUpTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([shown] {
            // Switched off and not destroyed, because the object came from the pool.
            if (engine::GameObject* e = shown.Get()) e->SetActive(false);
        });
}

// ---------------------------------------------------------------------------------------------
// Choosing whom to hunt

void Boss::FindTarget() {
    // Starts a new hunt: it clears what belonged to the old target and draws a new one. The state
    // is left alone; UpdateHunt works from both MoveToTarget and Attack, so the boss can set off
    // from either.
    if (state == BossState::Dead) return;
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return;

    // Must come before the new choice, as the trap is looked up in the room of the character
    // hunted so far.
    TrapHook();
    recover = false;
    newTargetDoor = true;
    // Ends the slowdown a room owner's skin may have caused.
    attackSpeed = attackSpeedOrigin;
    strikingTime_ = 0.0f;

    auto& random = engine::Engine::Get().random();
    const int playerChance = DataTutorial::completeTut() ? kPlayerChance : kPlayerChanceTutorial;
    Character* choice = gameplay->player.Get();
    // The draw is from 0 to 99, so a chance of 80 keeps the player for the values 0 to 79.
    if (random.Range(0, 100) >= playerChance) {
        // This is also true for an empty bot list, so the draw below has at least one entry to
        // pick from. With no bot alive the choice stays with the player.
        if (CheckAllBotDead()) {
            isAttackPlayer = true;
        } else {
            isAttackPlayer = false;
            const auto& bots = gameplay->bots;
            // May land on a fallen bot; SetTarget refuses that one and has the draw repeated.
            choice =
                bots[static_cast<size_t>(random.Range(0, static_cast<int>(bots.size())))].Get();
        }
    }
    SetTarget(choice);

    ModelToX(0.0f);
    PlaySound(soundFindTarget_);
}

// Refusing the current target makes the boss move on while bots live. Once they are all dead, the
// player may be chosen again and again.
bool Boss::Refuses(const Character* candidate) const {
    return IsDead(candidate) || (candidate == characterTarget.Get() && !CheckAllBotDead());
}

// Tells SetTarget whether another draw can succeed at all, so it does not redraw when each
// candidate would be refused.
bool Boss::AnyTargetAcceptable() const {
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return false;
    if (!Refuses(gameplay->player.Get())) return true;
    if (CheckAllBotDead()) return false;  // bots are drawn only while one lives
    return std::any_of(gameplay->bots.begin(), gameplay->bots.end(),
                       [this](const engine::Handle<Bot>& b) { return !Refuses(b.Get()); });
}

// Accepts the candidate or asks FindTarget for another, and FindTarget comes back here with its
// new draw. In test mode dead characters are accepted too; a missing one is still turned away
// further down.
void Boss::SetTarget(Character* candidate) {
    Gameplay* gameplay = Gameplay::Current();
    const bool acceptAny = gameplay && gameplay->isTest;
    if (!acceptAny && Refuses(candidate)) {
        // The two methods call each other, and findDepth_ counts how deep they are. After 64
        // refusals in a row, or when nobody is acceptable, the old target is kept.
        if (findDepth_ >= kMaxRedraws || !AnyTargetAcceptable()) {
            spdlog::info("boss {}: no character left to hunt, keeps its target",
                         gameObject().name());
            return;
        }
        ++findDepth_;
        FindTarget();
        --findDepth_;
        return;
    }
    if (!candidate) return;
    characterTarget = candidate;
    if (BossAnimation* anim = animation()) anim->AnimRun();
}

void Boss::TrapHook() {
    const Character* hunted = characterTarget.Get();
    const Room* room = hunted ? hunted->room.Get() : nullptr;
    if (!room) return;
    if (auto* trap = RoomDevice<TowerTrap>(*room, TowerType::Trap)) trap->Active(*this);
}

// No level controller and an empty bot list both count as all dead, which leaves the player as the
// only choice.
bool Boss::CheckAllBotDead() {
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return true;
    return std::all_of(gameplay->bots.begin(), gameplay->bots.end(),
                       [](const engine::Handle<Bot>& b) { return IsDead(b.Get()); });
}

// ---------------------------------------------------------------------------------------------
// Striking

void Boss::OnAttack() {
    if (BossAnimation* anim = animation()) anim->AnimAttack();
    Attack();
}

// Decides what a strike does. With a room the boss has not entered, it hits the door and sets off
// the devices and skins; with no room, or once a boss is inside, it kills the character.
void Boss::Attack() {
    Character* hunted = characterTarget.Get();
    if (!hunted) return;
    Room* room = hunted->room.Get();
    if (room) {
        PlaySound(soundAttackDoor_);
        // Comes before the door hit because it sets the damage under the fridges. The devices can
        // also kill the boss, hence the check of the state right after it.
        CheckItem();
        if (state == BossState::Dead) return;
        if (CharacterButton* portrait = hunted->characterButton.Get()) portrait->BeingAttack();
        if (!room->bossInRoom) {
            ThrowDoorHit();
            ScanMachineHook();
            if (state == BossState::Dead) return;
            FirstStrikeAtTarget();
            if (room->owner() && OwnerSkin(*room) == kSkinThorns)
                OnHit(hpMax * kSkinThornsPercent / 100.0f);
            // Worked out from the base interval, so repeated strikes do not add up: 2 s becomes
            // 2.4 s and stays there until FindTarget resets it.
            if (room->owner() && OwnerSkin(*room) == kSkinSlow)
                attackSpeed = attackSpeedOrigin * kSkinSlowFactor;
            return;
        }
    }
    KillCharacter();
}

void Boss::ThrowDoorHit() {
    // At most one door hit is on its way; a new strike replaces one that has not landed.
    pendingDoorHit_.Kill();
    // Remembers the character struck at, so a change of target in the meantime does not send the
    // hit to another door. The room and the door are looked up on landing, and if either is gone
    // nothing is hit.
    engine::Handle<Character> victim = characterTarget;
    pendingDoorHit_ = engine::Tween::DelayedCall(kDoorHitDelay, [this, victim] {
                          Character* c = victim.Get();
                          Room* r = c ? c->room.Get() : nullptr;
                          Door* d = r ? r->door.Get() : nullptr;
                          if (d) d->OnHit(dmg);  // the damage the boss has now
                      }).SetTarget(this);
}

void Boss::ScanMachineHook() {
    const Character* hunted = characterTarget.Get();
    const Room* room = hunted ? hunted->room.Get() : nullptr;
    if (!room) return;
    const int machines = room->AmountTower(TowerType::ScanMachine);
    if (machines <= 0) return;
    const auto* first = RoomDevice<TowerScanMachine>(*room, TowerType::ScanMachine);
    const float percent = first ? first->percentHPBoss() : 0.0f;
    float bonus = 0.0f;
    if (room->ownerIsPlayer())
        if (Gameplay* gameplay = Gameplay::Current())
            bonus = static_cast<float>(gameplay->SkillValue(SkillTreeType::ScanMachine) *
                                       gameplay->GetAmountSkillTree(SkillTreeType::ScanMachine));
    // The percentage of the first machine is applied once per machine. With 1 percent, a skill
    // bonus of 0.5, two machines and 1000 hit points at most, the boss loses 30 per strike.
    OnHit(hpMax * (percent + bonus) * static_cast<float>(machines) / 100.0f);
}

// Acts once per hunt: newTargetDoor is cleared here and set again by FindTarget and FindRecoverHP.
// So the side of the door and the chance of a skin's stun are drawn once and not at each strike.
void Boss::FirstStrikeAtTarget() {
    const Character* hunted = characterTarget.Get();
    const Room* room = hunted ? hunted->room.Get() : nullptr;
    if (!room || !newTargetDoor) return;
    newTargetDoor = false;

    auto& random = engine::Engine::Get().random();
    const bool standRight = random.Range(0, 2) == 0;  // right of the spot, facing left
    BossAnimation* anim = animation();
    // True turns the model to the right, as in Movement, so a boss on the right side gets false
    // and looks back at the door.
    if (anim) anim->AnimFlip(!standRight);
    ModelToX(standRight ? random.Range(kSideNear, kSideFar) : random.Range(-kSideFar, -kSideNear));

    if (room->owner() && OwnerSkin(*room) == kSkinStun && random.Range(0, 100) < kSkinStunChance)
        OnStunned(kSkinStunTime);
}

void Boss::KillCharacter() {
    Character* hunted = characterTarget.Get();
    if (!hunted) return;
    // Every strike at an exposed character counts as a kill, also one that lands on a body
    // (killed by this boss's previous strike or by another boss) in the moments before the
    // boss turns away; each schedules its own choice of the next target.
    PlaySound(soundKillCharacter_);
    hunted->OnDead();
    // The points are only added here; the next call of Exp turns them into levels.
    exp += kKillExp;
    engine::Tween::DelayedCall(kRetargetAfterKill, [this] { FindTarget(); }).SetTarget(this);
}

// Calls off a door hit that was thrown but has not landed yet.
void Boss::KillTweenAttack() {
    pendingDoorHit_.Kill();
}

// Device hooks of the hunted room, at every strike.
void Boss::CheckItem() {
    const Character* hunted = characterTarget.Get();
    Room* room = hunted ? hunted->room.Get() : nullptr;
    if (!room) return;
    Gameplay* gameplay = Gameplay::Current();

    // Fridges: every ready one opens its window and counts; the last one counted sets the rate.
    int fridges = 0;
    float reduce = 0.0f;
    for (const auto& cellHandle : room->cells) {
        const Cell* cell = cellHandle.Get();
        auto* fridge = cell ? dynamic_cast<TowerFridge*>(cell->towerCurrent.Get()) : nullptr;
        // Despite its name, isCoolDown is used here as the sign that the device is ready to act.
        if (!fridge || fridge->type != TowerType::Fridge || !fridge->isCoolDown()) continue;
        fridge->Active();
        ++fridges;
        reduce = fridge->reduce();
    }
    if (fridges == 0) {
        // Without a ready fridge the full damage comes back, so a reduction lasts only for strikes
        // that a fridge answers.
        dmg = dmgOrigin;
    } else {
        float bonus = 0.0f;
        if (gameplay && room->ownerIsPlayer())
            bonus = static_cast<float>(gameplay->SkillValue(SkillTreeType::Fridge) *
                                       gameplay->GetAmountSkillTree(SkillTreeType::Fridge));
        // Starts from the base damage, so strikes do not add up. Two fridges at 10 percent and a
        // bonus of 5 take off 25 percent: 40 damage becomes 30.
        dmg = dmgOrigin * (1.0f - (reduce * static_cast<float>(fridges) + bonus) / 100.0f);
    }

    if (auto* shock = RoomDevice<TowerShockEngine>(*room, TowerType::ShockEngine);
        shock && shock->isCoolDown()) {
        shock->Active();
        float chance = shock->chanceShock();
        if (gameplay && gameplay->IsSkillTree(SkillTreeType::ShockEngine))
            chance += static_cast<float>(gameplay->SkillValue(SkillTreeType::ShockEngine));
        // The draw is from 0 to 99 and has to be below the chance, so 30 stuns on the values 0 to
        // 29.
        if (chance > static_cast<float>(engine::Engine::Get().random().Range(0, 100)))
            OnStunned(shock->timeShock());
    }

    if (auto* death = RoomDevice<TowerDeathMachine>(*room, TowerType::DeathMachine);
        death && hp <= hpMax * death->percentHP() / 100.0f && death->isCoolDown()) {
        // With a limit of 20 percent, a loss of 10 percent and 1000 hit points at most, the
        // machine acts from 200 hit points downwards and takes 100. Readiness is asked last, once
        // the boss is weak enough.
        death->Active();
        OnHit(hpMax * death->percentHPReduce() / 100.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Taking hits, retreating and healing

void Boss::OnHit(float damage) {
    // A hit may arrive before Start, and the hit points have to be set up by then.
    Init();
    if (state == BossState::Dead) {
        hp = 0.0f;
        FillHP();
        return;
    }
    if (!activated_) return;  // still waiting hidden at its station
    // One blood effect at a time: hits during its playing time cost hit points but start no second
    // one.
    if (!bloodPlaying_) {
        bloodPlaying_ = true;
        // The effects are numbered from 1 and stored from 0, so the draw excludes its upper end
        // and the index is one lower.
        const int k = engine::Engine::Get().random().Range(1, kBloodEffects + 1);
        if (engine::SkeletonAnimation* blood = blood_[static_cast<size_t>(k - 1)].Get())
            blood->SetAnimation(0, "Hit" + std::to_string(k), false);
        bloodTimer_.Kill();
        bloodTimer_ = engine::Tween::DelayedCall(kBloodTime, [this] {
                          bloodPlaying_ = false;
                      }).SetTarget(this);
    }
    hp = std::clamp(hp - damage, 0.0f, hpMax);
    FillHP();
    if (BossAnimation* anim = animation()) anim->AnimHit();
    if (hp <= 0.0f) {
        hp = 0.0f;
        OnDead();
    }
    // OnDead may just have changed the state, so it is asked again here. A stunned boss does not
    // retreat at this point; a later hit after the stun can send it off.
    if (state != BossState::Dead && state != BossState::Stun) CheckHPLow();
}

// Retreat is considered only while the hunted character has a room; a boss chasing an exposed one
// keeps going. With a limit of 20 percent and 1000 hit points at most, it starts at 200.
void Boss::CheckHPLow() {
    const Character* hunted = characterTarget.Get();
    if (!hunted || !hunted->room.Get()) return;
    Gameplay* gameplay = Gameplay::Current();
    const float low = gameplay && gameplay->hasContent() ? gameplay->content().factory.hpBossLow
                                                         : FactoryConfig{}.hpBossLow;
    if (hp <= hpMax * low / 100.0f && state != BossState::RecoverHP) FindRecoverHP();
}

void Boss::FindRecoverHP() {
    if (state == BossState::MoveToRecoverHP) return;
    RecoverHPBoss* station = GetRecoverHPNearest();
    if (!station) {
        // A map without a reachable station: the boss fights on rather than wait for ever.
        spdlog::warn("boss {}: no recovery station in reach", gameObject().name());
        return;
    }
    // This state keeps Update from running the hunt, so the walking point set below is not
    // overwritten and the boss does not strike on the way.
    state = BossState::MoveToRecoverHP;
    // Lets Movement turn the model towards the station, and makes the next door count as a new
    // one.
    newTargetDoor = true;
    ModelToX(0.0f);
    recoverHPNearest = station;
    WalkTo(station->gameObject());
    if (BossAnimation* anim = animation()) anim->AnimRun();
    TrapHook();
}

// Starts from the station used before, so that one remains the answer when no other lies within
// the search distance. Among those in range the nearest wins, and on equal distance the first in
// the list.
RecoverHPBoss* Boss::GetRecoverHPNearest() {
    Gameplay* gameplay = Gameplay::Current();
    const Level* level = gameplay ? gameplay->level.Get() : nullptr;
    RecoverHPBoss* best = recoverHPNearest.Get();
    if (level) {
        float bestDistance = kStationSearchDistance;
        const engine::Vec2 here = Position();
        for (const auto& handle : level->recoverHPBosses) {
            RecoverHPBoss* station = handle.Get();
            if (!station) continue;
            const float d = PlanarDistance(here, Planar(station->gameObject()));
            if (d < bestDistance) {
                bestDistance = d;
                best = station;
            }
        }
    }
    if (best) spdlog::info("{}", best->gameObject().name());
    return best;
}

// ---------------------------------------------------------------------------------------------
// Death, stun, freeze and lock

void Boss::OnDead() {
    Init();
    // Makes the win check and the delayed calls below happen once, however many hits arrive
    // together.
    if (state == BossState::Dead) return;
    state = BossState::Dead;
    spdlog::info("boss dead");
    ShowPart(canvas_, false);
    ShowPart(stunEffect_, false);
    SetAgentSpeed(0.0f);
    // Drops a waiting release from a stun or lock, which has no more use for a dead boss.
    lockTimer_.Kill();
    BossAnimation* anim = animation();
    if (anim) anim->AnimStop();
    // Called with the state already set to Dead, so the check can see this boss as fallen.
    if (Gameplay* gameplay = Gameplay::Current()) gameplay->CheckWinKillBoss(*this);
    engine::Tween::DelayedCall(kDeathAnimAfter, [this] {
        PlaySound(soundDeath_);
        if (BossAnimation* a = animation()) a->AnimDead();
    }).SetTarget(this);
    engine::Tween::DelayedCall(kHideAfterDeath, [this] {
        gameObject().SetActive(false);
    }).SetTarget(this);
}

void Boss::OnStunned(float timeStunned) {
    if (state == BossState::Dead || !activated_) return;
    spdlog::info("stunned");
    // A second stun keeps the state saved by the first; saving again would store Stun itself, and
    // the boss would not get out of it.
    if (state != BossState::Stun) {
        stateTemp = state;
        state = BossState::Stun;
    }
    SetAgentSpeed(0.0f);
    if (BossAnimation* anim = animation()) anim->AnimStune();
    ShowPart(stunEffect_, true);
    // The three kinds of hold share one timer, so the latest one decides when the boss is
    // released. Its time replaces what was left and is not added to it.
    lockTimer_.Kill();
    lockTimer_ = engine::Tween::DelayedCall(timeStunned, [this] {
                     if (state == BossState::Dead) return;
                     // A stun that cut a freeze short ends it too.
                     state = stateTemp == BossState::Freeze ? BossState::MoveToTarget : stateTemp;
                     PlayStateAnimation(state);
                     ShowPart(stunEffect_, false);
                     SetAgentSpeed(speedMove);
                 }).SetTarget(this);
}

// Used when a stun ends. Attack gets the idle pose because the next strike starts its own
// animation; states not listed leave the animation as it is.
void Boss::PlayStateAnimation(BossState s) {
    BossAnimation* anim = animation();
    if (!anim) return;
    switch (s) {
        case BossState::Idle:
        case BossState::RecoverHP:
        case BossState::Attack:
            anim->AnimIdle();
            break;
        case BossState::MoveToTarget:
        case BossState::MoveToRecoverHP:
            anim->AnimRun();
            break;
        case BossState::Dead:
            anim->AnimDead();
            break;
        default:
            break;
    }
}

// Stops the walk and the animation for a time but leaves the state to the caller. At the end the
// boss goes back to hunting, whatever it was doing before.
void Boss::OnLocked(float timeLocked) {
    if (state == BossState::Dead || !activated_) return;
    SetAgentSpeed(0.0f);
    if (BossAnimation* anim = animation()) anim->AnimStop();
    lockTimer_.Kill();
    lockTimer_ = engine::Tween::DelayedCall(timeLocked, [this] {
                     if (state == BossState::Dead) return;
                     state = BossState::MoveToTarget;
                     ShowPart(stunEffect_, false);  // a lock that replaced a stun ends it
                     if (BossAnimation* a = animation()) a->AnimStart();
                     SetAgentSpeed(speedMove);
                 }).SetTarget(this);
}

void Boss::OnFreeze(float timeFreeze) {
    if (state == BossState::Dead || !activated_) return;
    // The state is set before the lock because it is what keeps UpdateHunt, and with it the
    // strikes, from running during the freeze.
    state = BossState::Freeze;
    OnLocked(timeFreeze);
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Boss::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Item")) {
        if (state == BossState::Dead) return;
        // The boss stands still while it strikes the item. The item is held by handle, since
        // something else may remove it before the delay is over.
        SetAgentSpeed(0.0f);
        if (BossAnimation* anim = animation()) anim->AnimAttack();
        engine::Handle<engine::GameObject> item = &object;
        engine::Tween::DelayedCall(kItemBreakTime, [this, item] {
            if (engine::GameObject* i = item.Get()) engine::GameObject::Destroy(i);
            // Walk on, unless a stun, freeze or lock began meanwhile (its end releases the boss).
            if (state == BossState::Dead || held()) return;
            SetAgentSpeed(speedMove);
            if (BossAnimation* anim = animation()) anim->AnimRun();
        }).SetTarget(this);
    } else if (object.CompareTag("InRoom")) {
        // From here on Attack kills the character instead of hitting the door, and UpdateHunt
        // walks to the character itself.
        if (Room* room = object.GetComponentInParent<Room>()) room->bossInRoom = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Small helpers and presentation

void Boss::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = audio_.Get();
    if (!clip || !source) return;
    source->loop = false;
    // Read at each sound, so a changed setting applies from the next one. The boss has a single
    // source, and a new clip takes the place of the one before.
    source->volume = DataSettings::soundVolume().value();
    source->SetClip(clip);
    source->Play();
}

void Boss::ModelToX(float x) {
    engine::GameObject* model = model_.Get();
    if (!model) return;
    // Ends a slide still under way, as two of them would pull the model to different places. Only
    // the sideways position changes.
    modelMove_.Kill();
    engine::Vec3 end = model->transform().localPosition();
    end.x = x;
    modelMove_ = engine::Tween::MoveLocal(model->transform(), end, kModelSlide)
                     .SetEase(engine::Ease::Linear);
}

void Boss::SetAgentSpeed(float speed) {
    if (engine::NavMeshAgent* a = agent()) a->SetSpeed(speed);
}

void Boss::ShowPart(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* p = part.Get()) p->SetActive(shown);
}

engine::Vec2 Boss::Position() const {
    return Planar(gameObject());
}

void Boss::WalkTo(engine::GameObject& point) {
    if (target.Get() != &point) target = &point;
}

// Without a walking point the boss's own position is returned, so it stays where it is.
engine::Vec2 Boss::WalkingPoint() const {
    const engine::GameObject* point = target.Get();
    return point ? Planar(*point) : Position();
}

engine::Vec2 Boss::firePosition() const {
    const engine::GameObject* fire = posFire.Get();
    return fire ? Planar(*fire) : Position();
}

BossAnimation* Boss::animation() const {
    // Asked on most frames of a hunt; GetComponent tries a dynamic_cast on each component, so
    // the animation found is kept until it dies.
    if (BossAnimation* kept = animation_.Get()) return kept;
    // The model is asked first, and the children of the whole boss only if it has no animation.
    BossAnimation* found = nullptr;
    if (const engine::GameObject* model = model_.Get())
        found = model->GetComponent<BossAnimation>();
    if (!found) found = gameObject().GetComponentInChildren<BossAnimation>(true);
    animation_ = found;
    return found;
}

engine::NavMeshAgent* Boss::agent() const {
    // Movement asks every frame, and GetComponent tries a dynamic_cast on each component: the
    // agent found is kept until it dies.
    if (engine::NavMeshAgent* kept = agent_.Get()) return kept;
    engine::NavMeshAgent* found = gameObject().GetComponent<engine::NavMeshAgent>();
    agent_ = found;
    return found;
}

bool Boss::stunEffectShown() const {
    const engine::GameObject* stun = stunEffect_.Get();
    return stun && stun->activeSelf();
}

bool Boss::doorHitPending() const {
    return pendingDoorHit_.IsActive();
}

bool Boss::held() const {
    // Stun, freeze and lock all use this timer, so one question covers them; death stops it as
    // well.
    return lockTimer_.IsActive();
}

bool Boss::Inspect(nlohmann::json& out) const {
    out["id"] = id;
    out["state"] = ToString(state);
    out["level"] = level;
    out["hp"] = hp;
    out["hpMax"] = hpMax;
    out["exp"] = exp;
    out["dmg"] = dmg;
    out["attackSpeed"] = attackSpeed;
    const Character* hunted = characterTarget.Get();
    out["target"] = hunted ? hunted->gameObject().name() : "";
    return true;
}

}  // namespace game
