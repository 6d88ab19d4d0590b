/*
 * Holds what the kinds of device share: finding the owner through the room, choosing the starting
 * level, changing the skin with a pop-in, showing the upgrade hint and raising the level. Start
 * finds the room and asks GetConfig for levelMax before it picks a level, since both feed that
 * choice. From then on the base's frame step refreshes the hint flag from the requirement and
 * price tests. LevelUp takes no payment; it moves the level on and runs InitSkin again.
 */
#include "game/level/Tower.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/pool/PoolManager.h"
#include "game/level/Character.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelContent.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/level/TowerTemplate.h"

namespace game {

namespace {

constexpr const char* kSkinThonas = "Thonas";  // the owner's devices start one level up

}  // namespace

// --- queries -------------------------------------------------------------------------------

Character* Tower::owner() const {
    const Room* r = room.Get();
    return r ? r->owner() : nullptr;
}

bool Tower::ownerIsPlayer() const {
    const Character* o = owner();
    return o && o->isPlayer;
}

// A skill value of 5 with an amount of 3 gives 15.
float Tower::PlayerSkillBonus(SkillTreeType skill) const {
    if (!ownerIsPlayer()) return 0.0f;
    const Gameplay* gameplay = Gameplay::Current();
    if (!gameplay || !gameplay->IsSkillTree(skill)) return 0.0f;
    return static_cast<float>(gameplay->SkillValue(skill) * gameplay->GetAmountSkillTree(skill));
}

std::string Tower::ColorText() {
    if (Gameplay* gameplay = Gameplay::Current(); gameplay && gameplay->hasContent())
        return gameplay->content().factory.colorTextEquipment;
    return FactoryConfig{}.colorTextEquipment;
}

engine::SkeletonAnimation* Tower::skeleton() const {
    return gameObject().GetComponent<engine::SkeletonAnimation>();
}

float Tower::scaleIn() const {
    return transform().localScale().x;
}

// --- the kind's answers (the base has none) -------------------------------------------------

std::string Tower::GetDescription(int) const {
    return {};
}

// levelMax stays 0 for a kind that does not override this, so the base's requirement test, the
// price test and LevelUp all refuse.
const TowerConfig* Tower::GetConfig(int) {
    return nullptr;
}

void Tower::Configure(const TowerTemplate& tpl) {
    type = tpl.type;
    amountLimit = tpl.amountLimit;
}

// --- set-up and skin -----------------------------------------------------------------------

void Tower::Start() {
    if (!room) room = gameObject().GetComponentInParent<Room>();
    GetConfig(0);  // records levelMax
    const Character* o = owner();
    // Level 1 needs a second record, so a kind with a single one starts at 0 whatever the owner
    // wears.
    level = (levelMax > 1 && o && o->nameSkin() == kSkinThonas) ? 1 : 0;
    // The hint has to be taken before InitSkin, which also pops it in.
    if (ownerIsPlayer()) TakeHint();
    InitSkin();
}

void Tower::TakeHint() {
    if (hint_ || !framework::PoolManager::hasInstance()) return;
    engine::GameObject* h =
        framework::PoolManager::instance()->Activate(kHintPoolGroup, kHintPoolId);
    if (!h) return;  // no hint kind in the pool: the device simply shows none
    // Parenting comes first because the position and scale set next are relative to this device.
    h->SetParent(&gameObject());
    h->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    h->transform().SetLocalScale({kHintScale, kHintScale, 1.0f});
    hint_ = h;
    // The object stays active (a hidden pooled object would count as free and be handed to
    // someone else); hidden means its marker shows nothing.
    ShowHint(false);
}

void Tower::InitSkin() {
    // Without a record the previous skin stays, but the pop-in still plays.
    if (const TowerConfig* config = GetConfig(level)) {
        skin_ = config->skin;
        if (engine::SkeletonAnimation* s = skeleton(); s && !skin_.empty()) s->SetSkin(skin_);
    }
    // Two level-ups in quick succession would otherwise leave two tweens writing the same scale.
    scaleTween_.Kill();
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    scaleTween_ = engine::Tween::Scale(transform(), engine::Vec3{1.0f, 1.0f, 1.0f}, kScaleInTime)
                      .SetEase(engine::Ease::OutBack);
    if (ownerIsPlayer()) PopInHint();
}

void Tower::ShowHint(bool shown) {
    hintShown_ = shown;
}

void Tower::PopInHint() {
    engine::GameObject* h = hint_.Get();
    if (!h) return;
    hintTween_.Kill();
    h->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    hintTween_ = engine::Tween::Scale(h->transform(), engine::Vec3{kHintScale, kHintScale, 1.0f},
                                      kScaleInTime)
                     .SetEase(engine::Ease::OutBack);
}

// --- per frame -----------------------------------------------------------------------------

void Tower::Update() {
    UpdateHint(owner());
}

void Tower::UpdateHint(const Character* o) {
    // When the owner is not the player, the flag keeps its last value.
    if (o && o->isPlayer) ShowHint(IsDoneRequire() && IsEnoughResource());
}

// --- requirement, price and level ----------------------------------------------------------

bool Tower::IsDoneRequire() {
    // Levels count from 0: with levelMax 5 the last level is 4, and nothing is left to buy from
    // there.
    if (level >= levelMax - 1) return false;
    if (!room) return false;
    return ownerIsPlayer();
}

bool Tower::IsEnoughResource() {
    if (!GetConfig(level)) return false;  // refreshes levelMax
    // This test must come before the next lookup: GetConfig clamps, so at the last level it would
    // return the same record again and price a level that does not exist.
    if (level >= levelMax - 1) return false;
    const TowerConfig* next = GetConfig(level + 1);
    if (!next) return false;
    const int g = next->goldPrice;
    const int e = next->energyPrice;
    // A free level passes before the player is looked up, so it needs neither stock nor a player.
    if (g == 0 && e == 0) return true;
    if (g < 0 || e < 0) return false;
    const Gameplay* gameplay = gameplay_.Get();
    const Player* player = gameplay ? gameplay->player.Get() : nullptr;
    if (!player) return false;
    return player->gold >= g && player->energy >= e;
}

void Tower::LevelUp() {
    GetConfig(level);  // refreshes levelMax
    if (level >= levelMax - 1) {
        // The panels and bots only offer existing levels; a stray call keeps the last one.
        spdlog::warn("Device {} on '{}' is already at its last level {}; level up ignored",
                     ToString(type), gameObject().Path(), level + 1);
        return;
    }
    ++level;
    // InitSkin reads the record at `level`, so it has to follow the increment.
    InitSkin();
    if (ownerIsPlayer()) {
        if (Gameplay* gameplay = Gameplay::Current()) {
            gameplay->fx().PlayItemUpgrade();
            gameplay->fx().UpgradeEffect(transform().position().xy(), 1.0f);
        }
    }
}

bool Tower::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes kind and level

}  // namespace game
