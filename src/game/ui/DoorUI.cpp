/*
 * Fills an upgrade card with a door's next level and carries the upgrade out. Show picks the
 * config and remembers the door by handle, and Update refreshes the price while that door exists.
 * A paid press and a rewarded advert both end in Success, which posts EventUpgradeClose and,
 * during the door lesson, moves the tutorial on to the computer.
 */
#include "game/ui/DoorUI.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataTutorial.h"
#include "game/events/GameEvents.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/PlayerActions.h"
#include "game/ui/PanelKit.h"

namespace game {

namespace {

constexpr engine::Color kDoorTile = engine::Color::FromRgb(0xA1887F);

bool DoorLesson() {
    Gameplay* gameplay = Gameplay::Current();
    return !DataTutorial::completeTut() && gameplay &&
           gameplay->tutorial().state() == TutorialState::DoorUpgrade;
}

}  // namespace

DoorUI& DoorUI::Create(engine::GameObject& parent, const std::string& name, int type) {
    engine::GameObject& card =
        PanelKit::Box(parent, name, {0.0f, 0.0f}, kSize, PanelKit::kCard, 22.0f);
    DoorUI& ui = card.AddComponent<DoorUI>();
    ui._type = type;
    ui.Build(RewardPlacement::Gameplay_Button_Upgrade_Door, false);
    return ui;
}

std::string DoorUI::DisplayName(const Door& door) {
    // One is added for the next level and one for counting from 1, so a door at level 0 is offered
    // as "Door 2".
    return kNamePrefix + std::to_string(door.level + 2);
}

void DoorUI::Show(Door& door, bool price) {
    const int next = door.level + 1;
    // With 3 configs the last valid next level is 2, so a door already at level 2 is turned away.
    // Resetting the handle makes Update and both upgrade paths do nothing, instead of acting on
    // the door shown before.
    if (next < 0 || next >= static_cast<int>(door.configs.size())) {
        spdlog::error("DoorUI: the door at level {} has no next level to show", door.level);
        _door.Reset();
        return;
    }
    _door = &door;
    const DoorConfig& config = door.configs[static_cast<size_t>(next)];
    Present(config.avatar, "D", kDoorTile, DisplayName(door), door.GetDescription(next),
            config.goldPrice, config.energyPrice, price && DoorLesson());
}

void DoorUI::Update() {
    if (_door) UpdatePrice();
}

void DoorUI::BtnUpgrade_OnClick() {
    Door* door = _door.Get();
    if (!door) return;
    const PurchaseResult result = PlayerActions::UpgradeDoor(*door);
    // A refusal is only logged and the panel stays open, because the close event is posted by
    // Success.
    if (result != PurchaseResult::Ok) {
        spdlog::info("DoorUI: door upgrade refused ({})", ToString(result));
        return;
    }
    Success();
}

void DoorUI::OnReward(bool rewarded) {
    Door* door = _door.Get();
    if (!rewarded || !door) return;
    if (door->level + 1 >= static_cast<int>(door->configs.size()))
        return;  // already raised meanwhile
    door->LevelUp();
    Success();
}

void DoorUI::Success() {
    framework::StaticBus<game::EventUpgradeClose>::Post();
    if (!DoorLesson()) return;
    PanelKit::SetShown(_handTut, false);
    // Current() needs no null check here, as DoorLesson is true only while a Gameplay exists.
    LevelTutorialHooks& tutorial = Gameplay::Current()->tutorial();
    tutorial.SetState(TutorialState::ComputerUpgrade);
    tutorial.ShowTutComputerUpgrade(true);
}

}  // namespace game
