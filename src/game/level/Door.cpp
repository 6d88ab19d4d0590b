/*
 * Keeps the hit points, shield and upgrades of a room's door, and the navigation gate in its gap.
 * Start leaves the door off with the gate open; Active shuts the gate and loads the stats of the
 * current level. From then on OnHit lowers hpCurrent, Update raises it once a second during play,
 * and CheckItem may answer a low value with the siren's shield. When the points run out, the
 * player's door may pause the game for a repair offer; otherwise DoorDestroy opens the gate and
 * detaches the door from its room and owner. SetStats is the common path for claiming and
 * levelling, and it refills the door.
 */
#include "game/level/Door.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/tween/Tween.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataTutorial.h"
#include "game/devices/TowerRepairEngine.h"
#include "game/devices/TowerSiren.h"
#include "game/events/GameEvents.h"
#include "game/level/Boss.h"
#include "game/level/Character.h"
#include "game/level/Computer.h"
#include "game/level/DoorAnimation.h"
#include "game/level/GameState.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelContent.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/level/Tower.h"
#include "game/level/UtilsNumber.h"

namespace game {

namespace {

constexpr float kRegenInterval = 1.0f;  // seconds between regeneration steps
constexpr float kHitEffectTime = 0.4f;  // seconds the hit effect blocks a new one
// Percent of the maximum hit points added to each regeneration step.
constexpr float kDraculesRegenPercent = 10.0f;
constexpr float kVonemHpPercent = 20.0f;
constexpr float kHintPopInTime = 0.25f;

std::string ColorTextEquipment() {
    if (Gameplay* gameplay = Gameplay::Current(); gameplay && gameplay->hasContent())
        return gameplay->content().factory.colorTextEquipment;
    return FactoryConfig{}.colorTextEquipment;
}

}  // namespace

// --- set-up --------------------------------------------------------------------------------

void Door::Start() {
    FindParts();
    if (!room) room = gameObject().GetComponentInParent<Room>();
    level = 0;
    levelMax = static_cast<int>(configs.size()) - 1;
    started_ = true;
    // Start ends by switching the door off, so Active has to come after it; an earlier call would
    // be undone here, and the level set back to 0.
    Deactive();
}

void Door::FindParts() {
    auto child = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    // Parts that are already held are not looked up again, which lets several methods call this
    // freely. A missing child leaves its handle empty, and users test for that.
    if (!skinObject_) skinObject_ = child(kSkinChild);
    if (!canvas_) canvas_ = child(kCanvasChild);
    if (!hint_) hint_ = child(kHintChild);
    if (!hitEffect_) hitEffect_ = child(kHitEffectChild);
}

DoorAnimation* Door::animation() const {
    if (engine::GameObject* skin = skinObject_.Get())
        if (auto* anim = skin->GetComponent<DoorAnimation>()) return anim;
    return gameObject().GetComponentInChildren<DoorAnimation>(true);
}

const DoorConfig* Door::Config(int index) const {
    if (configs.empty()) return nullptr;
    // Clamps instead of failing: with five records, index 7 gives record 4 and index -1 gives
    // record 0. Null means only that the list is empty.
    return &configs[static_cast<size_t>(
        std::clamp(index, 0, static_cast<int>(configs.size()) - 1))];
}

bool Door::OwnerIsPlayer() const {
    const Room* r = room.Get();
    return r && r->ownerIsPlayer();
}

// --- on and off ----------------------------------------------------------------------------

void Door::Deactive() {
    isActive = false;
    // With the door off, its gap must be passable, so that a character can get into the unclaimed
    // room.
    SetGateOpen(true);
    FindParts();
    if (auto* skin = skinObject_.Get()) skin->SetActive(false);
    if (auto* canvas = canvas_.Get()) canvas->SetActive(false);
    ShowHint(false);
}

void Door::Active() {
    isActive = true;
    FindParts();
    // The room has to be known before SetStats, which reads the owner's bonuses through it.
    if (!room) room = gameObject().GetComponentInParent<Room>();
    levelMax = static_cast<int>(configs.size()) - 1;
    if (auto* skin = skinObject_.Get()) skin->SetActive(true);
    if (auto* canvas = canvas_.Get()) canvas->SetActive(true);
    SetGateOpen(false);
    SetStats();
    FillHP();
    // Comes after SetStats, whose InitSkin starts the idle or shield animation; in the other order
    // that would replace the closing one.
    if (DoorAnimation* anim = animation()) anim->AnimClose();
}

// --- stats ---------------------------------------------------------------------------------

void Door::SetStats() {
    const DoorConfig* config = Config(level);
    if (!config) {
        // The error is logged once per door, though SetStats runs again on each claim and upgrade.
        if (!configWarned_)
            spdlog::error("Door '{}' has no configs; it keeps zero hit points",
                          gameObject().Path());
        configWarned_ = true;
        hpMax = hpCurrent = hpRegen = hpRegenOrigin = 0.0f;
        FillHP();
        return;
    }
    hpMax = config->hp;
    if (const Room* r = room.Get()) {
        if (const Character* owner = r->owner()) {
            // The bonuses compound, as the second works on the already raised value: 100 points
            // become 120 with this skin, and a skill value of 10 then makes that 132, not 130.
            if (owner->nameSkin() == "Vonem") hpMax += hpMax * kVonemHpPercent / 100.0f;
            Gameplay* gameplay = Gameplay::Current();
            if (owner->isPlayer && gameplay && gameplay->IsSkillTree(SkillTreeType::DoorHP))
                hpMax += hpMax * static_cast<float>(gameplay->SkillValue(SkillTreeType::DoorHP)) /
                         100.0f;
        }
    }
    // New stats always come with a full bar, so levelling up also heals the door completely.
    hpCurrent = hpMax;
    hpRegen = hpRegenOrigin = config->hpRegen;
    FillHP();
    InitSkin();
    // Levels are counted from 0 inside and shown from 1.
    levelText_ = fmt::format("Lv {}", level + 1);
}

void Door::FillHP() {
    hpText_ = UtilsNumber::Ratio(hpCurrent, hpMax);
}

void Door::InitSkin() {
    FindParts();
    if (const DoorConfig* config = Config(level)) {
        if (engine::GameObject* skin = skinObject_.Get())
            if (auto* skeleton = skin->GetComponent<engine::SkeletonAnimation>())
                skeleton->SetSkin(config->skin);
    }
    if (DoorAnimation* anim = animation()) {
        // An upgrade during a shield must keep the shield animation; plain idle would make the
        // door look unprotected while protect is still set.
        if (protect)
            anim->AnimShield();
        else
            anim->AnimIdle();
    }
    if (OwnerIsPlayer()) PopInHint();
}

void Door::ShowHint(bool shown) {
    hintShown_ = shown;
    if (engine::GameObject* hint = hint_.Get()) hint->SetActive(shown);
}

void Door::PopInHint() {
    engine::GameObject* hint = hint_.Get();
    if (!hint) return;
    hintPopIn_.Kill();
    hint->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    hintPopIn_ =
        engine::Tween::Scale(hint->transform(), engine::Vec3{1.0f, 1.0f, 1.0f}, kHintPopInTime)
            .SetEase(engine::Ease::OutBack);
}

// --- per frame -----------------------------------------------------------------------------

void Door::Update() {
    Gameplay* gameplay = gameplay_.Get();
    // The marker waits while a first-night lesson would refuse the tap.
    if (OwnerIsPlayer())
        ShowHint(
            IsEnoughResource(gameplay) &&
            (DataTutorial::completeTut() || (gameplay && gameplay->tutorial().AllowsTap("Door"))));

    if (!gameplay || gameplay->state != GameState::Play) return;
    regenTimer_ += engine::Engine::Get().time().deltaTime();
    // Regeneration goes in whole steps. The timer runs only in the Play state, so time spent in
    // other states adds nothing.
    if (regenTimer_ < kRegenInterval) return;
    regenTimer_ = 0.0f;

    // Each step starts from the level's base value. Adding the bonuses to the last result would
    // make regeneration grow every second.
    hpRegen = hpRegenOrigin;
    const Room* r = room.Get();
    if (r) {
        if (Tower* tower = r->GetTower(TowerType::RepairEngine))
            if (auto* engine = dynamic_cast<TowerRepairEngine*>(tower))
                hpRegen += hpMax * engine->percentHPDoor() / 100.0f;
        if (const Character* owner = r->owner(); owner && owner->nameSkin() == "Dracules")
            hpRegen += hpMax * kDraculesRegenPercent / 100.0f;
    }
    hpCurrent = std::clamp(hpCurrent + hpRegen, 0.0f, hpMax);
    FillHP();
}

// --- resources and upgrades ----------------------------------------------------------------

bool Door::IsEnoughResource() const {
    return IsEnoughResource(Gameplay::Current());
}

bool Door::IsEnoughResource(const Gameplay* gameplay) const {
    if (level >= levelMax - 1) return false;
    const DoorConfig* next = Config(level + 1);
    if (!next) return false;
    const int g = next->goldPrice;
    const int e = next->energyPrice;
    // A free level needs no player, so it is accepted before the stock is looked up; a negative
    // price, tested next, blocks the level.
    if (g == 0 && e == 0) return true;
    if (g < 0 || e < 0) return false;
    const Player* player = gameplay ? gameplay->player.Get() : nullptr;
    if (!player) return false;
    return player->gold >= g && player->energy >= e;
}

void Door::LevelUp() {
    // The test for an empty list is needed because std::clamp must not get an upper bound of -1.
    // At the last record the level stays put, but SetStats still refills the door.
    if (!configs.empty()) level = std::clamp(level + 1, 0, static_cast<int>(configs.size()) - 1);
    SetStats();
    if (DoorAnimation* anim = animation()) anim->AnimUpgrade();
    if (OwnerIsPlayer()) {
        if (Gameplay* gameplay = Gameplay::Current()) {
            gameplay->fx().PlayItemUpgrade();
            gameplay->fx().UpgradeEffect(transform().position().xy(), 1.0f);
        }
    }
    // Clears the mark left by a break, so the next time the player's door runs out of points it
    // counts as a new break in OnHit.
    isDead = false;
}

std::string Door::GetDescription(int forLevel) const {
    const DoorConfig* config = Config(forLevel);
    if (!config) return {};
    const std::string color = ColorTextEquipment();
    // Shows the record's plain values; the skin and skill bonuses that SetStats adds are not
    // included.
    return fmt::format("HP: <color=#{0}>{1}</color> ", color, UtilsNumber::Plain(config->hp)) +
           fmt::format("\nHP 恢复: <color=#{0}>{1}</color>", color,
                       UtilsNumber::Plain(config->hpRegen));
}

void Door::ClickDoor() {
    framework::StaticBus<game::EventDoorUpgrade>::Post(game::EventDoorUpgrade(this));
    if (!DataTutorial::completeTut())
        if (Gameplay* gameplay = Gameplay::Current())
            gameplay->tutorial().ShowTutDoorUpgrade(false);
}

// --- protection and damage -----------------------------------------------------------------

void Door::Protect(float t) {
    protect = true;
    if (DoorAnimation* anim = animation()) anim->AnimShield();
    // The old timer must go, or it would end the new shield early: with Protect(5) at 0 s and
    // again at 3 s, the shield lasts until 8 s, not 5. A shorter second call likewise shortens it,
    // as Protect(10) followed by Protect(2) at 1 s ends at 3 s.
    protectTimer_.Kill();
    protectTimer_ = engine::Tween::DelayedCall(t, [this] {
                        protect = false;
                        if (DoorAnimation* anim = animation()) anim->AnimIdle();
                    }).SetTarget(this);
}

void Door::OnHit(float dmg) {
    // The effect plays even on a shielded door, since this comes before the protect test. Hits
    // within 0.4 s of its start do not restart it, but they still do damage.
    if (!hitEffectPlaying_) {
        hitEffectPlaying_ = true;
        const int k = engine::Engine::Get().random().Range(1, 3);
        if (engine::GameObject* effect = hitEffect_.Get())
            if (auto* skeleton = effect->GetComponent<engine::SkeletonAnimation>())
                skeleton->SetAnimation(0, fmt::format("Idle_{}", k), false);
        hitEffectTimer_.Kill();
        hitEffectTimer_ = engine::Tween::DelayedCall(kHitEffectTime, [this] {
                              hitEffectPlaying_ = false;
                          }).SetTarget(this);
    }
    if (protect) return;

    if (DoorAnimation* anim = animation()) anim->AnimHit();
    // Damage beyond the remaining points is lost: 10 points hit for 25 end at 0.
    hpCurrent = std::clamp(hpCurrent - dmg, 0.0f, hpMax);
    FillHP();
    // Runs after the damage is taken, so a shield raised here helps only against later hits and
    // does not undo this one.
    CheckItem();
    if (hpCurrent > 0.0f) return;
    hpCurrent = 0.0f;

    Gameplay* gameplay = Gameplay::Current();
    // Only the first break of the player's door gets here. While isDead is set, another hit that
    // leaves it at zero goes straight to DoorDestroy, as do the doors of other owners.
    if (OwnerIsPlayer() && !isDead && gameplay) {
        isDead = true;
        // Stops the attack tweens of all living bosses before the repair offer.
        for (const auto& handle : gameplay->bosses)
            if (Boss* boss = handle.Get(); boss && boss->state != BossState::Dead)
                boss->KillTweenAttack();
        framework::StaticBus<game::EventUpgradeClose>::Post();
        gameplay->revive += 1;
        // The count is kept on the gameplay object, not on the door. Breaks 1 to 3 bring an offer;
        // the fourth falls through and destroys the door.
        if (gameplay->revive <= kRepairOffers) {
            framework::StaticBus<game::EventDoorRepair>::Post();
            // Scale 0 freezes scaled game time while the offer is open. The door stays in place
            // with zero points, and this class does not restore the scale itself.
            engine::Engine::Get().time().SetTimeScale(0.0f);
            return;
        }
    }
    DoorDestroy();
}

void Door::DoorDestroy() {
    // A door already on its way out must not run the clean-up twice.
    if (gameObject().isDestroying()) return;
    SetGateOpen(true);
    if (Room* r = room.Get()) {
        if (Character* owner = r->owner()) {
            // The owner keeps a link to the computer but loses the room, which also stops
            // Computer::IsDoneRequire from offering upgrades.
            owner->computer = r->computer;
            owner->room.Reset();
        }
        // Cleared at once, so the room no longer hands out this door; the test leaves a different
        // door in that slot alone.
        if (r->door.Get() == this) r->door.Reset();
    }
    engine::GameObject::Destroy(&gameObject());
}

void Door::SetGateOpen(bool open) const {
    if (navGate < 0) return;
    if (engine::NavigationSystem* navigation = engine::NavigationSystem::Current())
        navigation->SetGateOpen(navGate, open);
}

void Door::CheckItem() {
    // With 200 maximum points the limit is 60, and exactly 60 counts as low.
    if (hpCurrent > hpMax * kSirenThresholdPercent / 100.0f) return;
    const Room* r = room.Get();
    if (!r) return;
    Tower* tower = r->GetTower(TowerType::Siren);
    // A dynamic_cast of null gives null, so the one test below covers both a room without this
    // tower and a tower of another class.
    auto* siren = dynamic_cast<TowerSiren*>(tower);
    if (!siren) return;
    if (!siren->isCoolDown()) {
        spdlog::info("siren cooldowing....");
        return;
    }
    spdlog::info("siren active");
    float time = siren->timeImmune();
    Gameplay* gameplay = Gameplay::Current();
    if (OwnerIsPlayer() && gameplay && gameplay->IsSkillTree(SkillTreeType::Siren))
        time += static_cast<float>(gameplay->SkillValue(SkillTreeType::Siren) *
                                   gameplay->GetAmountSkillTree(SkillTreeType::Siren));
    spdlog::info("ST: Siren---{}", UtilsNumber::Plain(time));
    // The siren and the door get the same time, so both effects are set to last equally long.
    siren->Active(time);
    Protect(time);
}

// --- teardown and dump ---------------------------------------------------------------------

void Door::OnDestroy() {
    // The shield and hit-effect callbacks hold a raw pointer to this door, so their timers must
    // not outlive it.
    protectTimer_.Kill();
    hitEffectTimer_.Kill();
    hintPopIn_.Kill();
    // Covers a door removed without DoorDestroy. A room that already points to another door keeps
    // it.
    if (Room* r = room.Get(); r && r->door.Get() == this) r->door.Reset();
}

bool Door::Inspect(nlohmann::json& out) const {
    out["level"] = level;
    out["levelMax"] = levelMax;
    out["hpCurrent"] = hpCurrent;
    out["hpMax"] = hpMax;
    // This is the rate of the last regeneration step with its bonuses, or the plain base value
    // right after SetStats.
    out["hpRegen"] = hpRegen;
    out["isActive"] = isActive;
    out["protect"] = protect;
    out["isDead"] = isDead;
    return true;
}

}  // namespace game
