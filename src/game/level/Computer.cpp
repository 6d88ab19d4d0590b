/*
 * Runs a seat that a character can claim, earns gold for that character and can be levelled up.
 * Working records the claimant, starts the slide onto the seat and activates the room's door; when
 * the slide ends, OnSeated starts the animations and, for the player, drops the supply crate.
 * Update then pays through Pay while the owner's state is OnWorking, and shows the upgrade marker
 * when IsDoneRequire and IsEnoughResource both agree. The current level indexes the config records
 * for income, skin and price. A click only posts an event; LevelUp makes the change and checks
 * neither price nor door itself.
 */
#include "game/level/Computer.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataTutorial.h"
#include "game/events/GameEvents.h"
#include "game/level/AirdropSupply.h"
#include "game/level/Character.h"
#include "game/level/CharacterAnimation.h"
#include "game/level/ComputerAnimation.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelContent.h"
#include "game/level/Player.h"
#include "game/level/Room.h"

namespace game {

namespace {

constexpr float kHintPopInSeconds = 0.25f;
constexpr float kUpgradeEffectScale = 1.7f;
constexpr engine::Vec2 kGoldPopupOffset{-0.2f, 1.0f};
// Sits half a unit below the gold popup, so both stay readable when one payout gives gold and
// energy.
constexpr engine::Vec2 kEnergyPopupOffset{-0.2f, 0.5f};

std::string ColorTextEquipment() {
    if (const Gameplay* gameplay = Gameplay::Current(); gameplay && gameplay->hasContent())
        return gameplay->content().factory.colorTextEquipment;
    return FactoryConfig{}.colorTextEquipment;
}

}  // namespace

void Computer::Start() {
    if (!room)
        if (engine::GameObject* parent = gameObject().parentObject())
            room = parent->GetComponentInParent<Room>();
    if (!seat)
        if (engine::Transform* child = transform().Find("Seat")) seat = &child->gameObject();
    if (engine::Transform* child = transform().Find(kHintChild)) hint_ = &child->gameObject();
    level = 0;
    // Index of the last record: five records give 4, an empty list gives -1.
    levelMax = static_cast<int>(configs.size()) - 1;
    if (configs.empty()) {
        spdlog::error("{}: the computer has no level records; it pays nothing",
                      gameObject().Path());
        configWarned_ = true;
    }
    ShowHint(false);
    InitSkin();
}

const ComputerConfig* Computer::Config(int index) const {
    // Unlike Door::Config, an index outside the list gives null instead of the nearest record, so
    // callers must test the result.
    if (index < 0 || index >= static_cast<int>(configs.size())) return nullptr;
    return &configs[static_cast<size_t>(index)];
}

bool Computer::OwnerIsPlayer() const {
    const Character* owner = character.Get();
    return owner && owner->isPlayer;
}

// --- claiming -------------------------------------------------------------------------------

void Computer::Working(Character& newcomer) {
    character = &newcomer;
    seated_ = false;
    engine::Vec3 target = transform().position();
    if (engine::GameObject* point = seat.Get()) {
        // The seat is put at its fixed local spot before its world position is read, because that
        // position is the target of the slide.
        point->transform().SetLocalPosition({kSeatLocal, 0.0f});
        target = point->transform().position();
    }
    // Keeps the newcomer's own depth, so the slide moves them only in the plane.
    target.z = newcomer.transform().position().z;
    seatMove_.Kill();
    seatMove_ = engine::Tween::Move(newcomer.transform(), target, kSeatMoveSeconds)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([self = engine::Handle<Computer>(this)] {
                        // The handle yields null if the computer is gone before the slide ends,
                        // which a captured raw pointer could not tell.
                        if (Computer* c = self.Get()) c->OnSeated();
                    });
    // The room is the newcomer's at once, without waiting for the slide.
    newcomer.room = room;
    // Door::Active shuts the gate and fills the hit points, so the room is closed while the
    // newcomer is still sliding.
    if (Room* r = room.Get())
        if (Door* d = r->door.Get()) d->Active();
}

void Computer::OnSeated() {
    Character* owner = character.Get();
    // The owner can die during the slide; the computer then stays unseated and no crate falls.
    if (!owner || owner->state == CharacterState::Dead) return;
    seated_ = true;
    if (CharacterAnimation* anim = owner->animation()) anim->AnimComputer();
    if (auto* anim = gameObject().GetComponent<ComputerAnimation>()) anim->AnimAction();
    if (owner->isPlayer) SpawnAirdropSupply();
}

void Computer::SpawnAirdropSupply() {
    const Gameplay* gameplay = Gameplay::Current();
    AirdropSupply* crate = gameplay ? gameplay->airdropSupply.Get() : nullptr;
    if (!crate) {
        spdlog::info("airdrop supply: the first crate is due, but the level has no crate");
        return;
    }
    crate->SpawnAirdropSupply();
}

// --- income ---------------------------------------------------------------------------------

void Computer::Update() {
    Character* owner = character.Get();
    // Income depends on the owner's state, not on seated_. Time does not build up while this
    // returns early, but the part of a second already counted is kept.
    if (!owner || owner->state != CharacterState::OnWorking || !room) return;
    incomeTimer_ += engine::Engine::Get().time().deltaTime();
    if (incomeTimer_ >= kIncomeInterval) {
        // Starting again from zero drops the excess: 0.9 s plus a 0.2 s frame pays once and the
        // next second starts at 0, not 0.1. A long frame therefore never pays twice.
        incomeTimer_ = 0.0f;
        Pay(*owner);
    }
    // The marker waits while a first-night lesson would refuse the tap.
    Gameplay* gameplay = Gameplay::Current();
    ShowHint(
        IsDoneRequire() && IsEnoughResource() &&
        (DataTutorial::completeTut() || (gameplay && gameplay->tutorial().AllowsTap("Computer"))));
}

void Computer::Pay(Character& owner) {
    const ComputerConfig* config = Config(level);
    if (!config) return;
    Gameplay* gameplay = Gameplay::Current();
    const engine::Vec2 at = transform().position().xy();
    // The skin bonus is a flat 1 at any level: a record with 4 gold pays 5. The popup shows the
    // sum, so it matches what the owner receives.
    const int gold = config->gold + (owner.nameSkin() == "Hawaiii" ? 1 : 0);
    owner.gold += gold;
    if (gameplay) gameplay->fx().GoldPopup(at + kGoldPopupOffset, gold);
    if (owner.nameSkin() == "Pika Pika") {
        owner.energy += 1;
        if (gameplay) gameplay->fx().EnergyPopup(at + kEnergyPopupOffset, 1);
    }
}

// --- upgrades -------------------------------------------------------------------------------

bool Computer::IsDoneRequire() const {
    if (level >= levelMax - 1) return false;
    const Character* owner = character.Get();
    if (!room || !owner || !owner->isPlayer) return false;
    // The door that counts is the one in the owner's current room. Door::DoorDestroy clears
    // owner->room, so after that this returns false even for a level that has no door requirement.
    const Room* ownerRoom = owner->room.Get();
    if (!ownerRoom) return false;
    const ComputerConfig* next = Config(level + 1);
    if (!next) return false;
    if (!next->require) return true;
    const Door* door = ownerRoom->door.Get();
    // Door levels count from 0 and levelRequire from 1, hence the + 1: a levelRequire of 3 is met
    // once door->level is 2.
    return door && door->level + 1 >= next->levelRequire;
}

bool Computer::IsEnoughResource() const {
    if (level >= levelMax - 1) return false;
    const ComputerConfig* next = Config(level + 1);
    if (!next) return false;
    // A free level is affordable even without a player, so this test comes before the player
    // lookup.
    if (next->goldPrice == 0 && next->energyPrice == 0) return true;
    // One negative price is enough to make the level unavailable, whatever the player holds.
    if (next->goldPrice < 0 || next->energyPrice < 0) return false;
    const Gameplay* gameplay = Gameplay::Current();
    const Player* player = gameplay ? gameplay->player.Get() : nullptr;
    return player && player->gold >= next->goldPrice && player->energy >= next->energyPrice;
}

void Computer::LevelUp() {
    // The inner max keeps the upper bound at 0 when there are no records and levelMax is -1;
    // std::clamp needs a range whose low end is not above its high end.
    level = std::clamp(level + 1, 0, std::max(levelMax, 0));
    InitSkin();
    if (auto* anim = gameObject().GetComponent<ComputerAnimation>()) anim->AnimAction();
    if (OwnerIsPlayer())
        if (Gameplay* gameplay = Gameplay::Current()) {
            gameplay->fx().PlayItemUpgrade();
            gameplay->fx().UpgradeEffect(transform().position().xy(), kUpgradeEffectScale);
        }
}

void Computer::InitSkin() {
    const ComputerConfig* config = Config(level);
    auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    // The skin changes only when the skeleton has data and the record names a skin; otherwise the
    // current look stays.
    if (config && skeleton && !skeleton->skeletonData().empty() && !config->skin.empty())
        skeleton->SetSkin(config->skin);
    if (OwnerIsPlayer()) PopInHint();
}

// Changes neither the level nor the player's stock: the upgrade is left to whoever handles the
// event. Until the tutorial is complete, the click also ends the display of the upgrade lesson.
void Computer::ClickComputer() {
    framework::StaticBus<game::EventComputerUpgrade>::Post(
        game::EventComputerUpgrade(engine::Handle<Computer>(this)));
    if (!DataTutorial::completeTut())
        if (Gameplay* gameplay = Gameplay::Current())
            gameplay->tutorial().ShowTutComputerUpgrade(false);
}

// Describes any level, not just the current one, and returns an empty text when that level has no
// record. The amount is the record's own gold, without the skin bonus that Pay adds.
std::string Computer::GetDescription(int forLevel) const {
    const ComputerConfig* config = Config(forLevel);
    if (!config) return {};
    return fmt::format("获得金币: <color=#{0}>{1}</color> 金币/s", ColorTextEquipment(),
                       config->gold);
}

// --- presentation ---------------------------------------------------------------------------

void Computer::ShowHint(bool shown) {
    hintShown_ = shown;
    // Update calls this every frame, so the object is touched only when its state really differs.
    if (engine::GameObject* hint = hint_.Get(); hint && hint->activeSelf() != shown)
        hint->SetActive(shown);
}

void Computer::PopInHint() {
    engine::GameObject* hint = hint_.Get();
    if (!hint) return;
    // An earlier pop-in must stop first, or two tweens would write the same scale. Only x and y
    // start from zero; z stays 1.
    hintPopIn_.Kill();
    hint->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    hintPopIn_ =
        engine::Tween::Scale(hint->transform(), engine::Vec3{1.0f, 1.0f, 1.0f}, kHintPopInSeconds)
            .SetEase(engine::Ease::OutBack);
}

bool Computer::Inspect(nlohmann::json& out) const {
    const Character* owner = character.Get();
    out["owner"] = owner ? owner->gameObject().name() : "";
    out["level"] = level;
    out["levelMax"] = levelMax;
    out["hintShown"] = hintShown_;
    return true;
}

}  // namespace game
