/*
 * Fills an upgrade card with a computer's level and keeps its buttons in step with the door of the
 * owner's room. Show binds the computer and the level; from then on Update refreshes the price and
 * the door requirement every frame. Paying and watching an advert are separate ways in, but both
 * end in Success, which asks the upgrade panels to close and moves the tutorial on if the computer
 * lesson is running.
 */
#include "game/ui/ComputerUI.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataTutorial.h"
#include "game/events/GameEvents.h"
#include "game/level/Character.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/PlayerActions.h"
#include "game/level/Room.h"
#include "game/ui/PanelKit.h"

namespace game {

namespace {

constexpr engine::Color kComputerTile = engine::Color::FromRgb(0x81D4FA);

// True only when a Gameplay exists, which Success relies on when it uses Gameplay::Current()
// without a test.
bool ComputerLesson() {
    Gameplay* gameplay = Gameplay::Current();
    return !DataTutorial::completeTut() && gameplay &&
           gameplay->tutorial().state() == TutorialState::ComputerUpgrade;
}

}  // namespace

ComputerUI& ComputerUI::Create(engine::GameObject& parent, const std::string& name, int type) {
    engine::GameObject& card =
        PanelKit::Box(parent, name, {0.0f, 0.0f}, kSize, PanelKit::kCard, 22.0f);
    ComputerUI& ui = card.AddComponent<ComputerUI>();
    ui._type = type;
    ui.Build(RewardPlacement::Gameplay_Button_Upgrade_Computer, true);
    return ui;
}

std::string ComputerUI::DisplayName(int level) {
    return kNamePrefix + (level > 0 ? std::to_string(level + 1) : std::string());
}

// The format must contain "{0}": without it find returns npos and replace throws. A level of 3
// gives "Require door level 3".
std::string ComputerUI::RequireText(int levelRequire) {
    std::string out = kRequireFormat;
    out.replace(out.find("{0}"), 3, std::to_string(levelRequire));
    return out;
}

void ComputerUI::Show(Computer& computer, int level, bool price) {
    const ComputerConfig* config = computer.Config(level);
    if (!config) {
        spdlog::error("ComputerUI: the computer has no level {} to show", level);
        // With no computer bound, Update and both ways of buying return at once, so the card
        // cannot sell a level that does not exist.
        _computer.Reset();
        return;
    }
    _computer = &computer;
    level_ = level;
    Present(config->avatar, "PC", kComputerTile, DisplayName(level), computer.GetDescription(level),
            config->goldPrice, config->energyPrice, price && ComputerLesson());
    if (engine::Text* t = _requireTxt.Get()) t->SetText(RequireText(config->levelRequire));
    // Starts hidden; the next Update shows it if the level asks for a door level.
    PanelKit::SetShown(_requireTxt, false);
}

void ComputerUI::Update() {
    if (!_computer) return;
    UpdatePrice();
    // Runs after UpdatePrice so that a missing or too low door has the last word on the buttons.
    UpdateRequire();
}

void ComputerUI::UpdateRequire() {
    const Computer* computer = _computer.Get();
    const ComputerConfig* next = computer ? computer->Config(level_) : nullptr;
    if (!next) return;
    if (engine::Text* t = _requireTxt.Get()) t->SetText(RequireText(next->levelRequire));
    PanelKit::SetShown(_requireTxt, next->require);
    engine::Button* upgrade = _upgradeBtn.Get();
    engine::Button* advert = rewardButton();
    // Held back: both buttons off, and the requirement named when the level has one (a room
    // whose door is gone holds back a level without one too, with nothing to name).
    auto block = [&] {
        if (upgrade) upgrade->SetInteractable(false);
        if (advert) advert->SetInteractable(false);
        PanelKit::SetShown(_requireTxt, next->require);
    };
    const Character* owner = computer->character.Get();
    const Room* room = owner ? owner->room.Get() : nullptr;
    const Door* door = room ? room->door.Get() : nullptr;
    if (!door) {
        block();
        return;
    }
    if (!next->require) return;
    // Door levels count from 0 while levelRequire counts from 1: for a requirement of 3, a door at
    // level 2 passes (2 + 1 = 3) and one at level 1 is held back.
    if (door->level + 1 >= next->levelRequire) {
        PanelKit::SetShown(_requireTxt, false);
        // Undoes an earlier block() once the door has caught up. The paying button is not switched
        // on here, since the door alone does not decide whether it can be pressed.
        if (advert) advert->SetInteractable(true);
    } else {
        block();
    }
}

// A refused purchase is only logged: no close event is posted and the tutorial stays where it is.
void ComputerUI::BtnUpgrade_OnClick() {
    Computer* computer = _computer.Get();
    if (!computer) return;
    const PurchaseResult result = PlayerActions::UpgradeComputer(*computer);
    if (result != PurchaseResult::Ok) {
        spdlog::info("ComputerUI: computer upgrade refused ({})", ToString(result));
        return;
    }
    Success();
}

// The advert stands in for the price, so the level is raised directly and not through
// PlayerActions. With 10 records, a computer at level 9 is left as it is.
void ComputerUI::OnReward(bool rewarded) {
    Computer* computer = _computer.Get();
    if (!rewarded || !computer) return;
    // The computer has no level past its last record.
    if (computer->level + 1 >= static_cast<int>(computer->configs.size())) return;
    computer->LevelUp();
    Success();
}

// Shared end of both purchases. ComputerUpgrade listens for the event posted here and closes its
// panel on it.
void ComputerUI::Success() {
    framework::StaticBus<game::EventUpgradeClose>::Post();
    if (!ComputerLesson()) return;
    PanelKit::SetShown(_handTut, false);
    LevelTutorialHooks& tutorial = Gameplay::Current()->tutorial();
    tutorial.SetState(TutorialState::BuildGun);
    tutorial.ShowTutBuild(true);
}

}  // namespace game
