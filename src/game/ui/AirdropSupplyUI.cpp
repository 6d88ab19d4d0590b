/*
 * Runs the supply crate's panel from offer to payout. Create builds both panels hidden and wires
 * the buttons; EventAirdropSupplyOpen then shows the offer with the buttons that suit the crate. A
 * free, gem or advert handler checks the offer and calls ShowReward, which draws an id into
 * _idItem and swaps the panels, and Collect pays that id out. No separate open flag exists: the
 * handlers read the active state of the two panels, so hiding a panel is what blocks a second tap.
 * _firstOpen is set at opening and steers buttons, draw and lesson steps until the next crate.
 */
#include "game/ui/AirdropSupplyUI.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/events/StaticBus.h"
#include "framework/notices/UINotificationText.h"
#include "game/data/DataResource.h"
#include "game/data/DataTutorial.h"
#include "game/level/AirdropSupply.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/level/PlayerActions.h"
#include "game/level/Room.h"
#include "game/ui/PanelKit.h"
#include "game/ui/UIButtonAdReward.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kCrate = engine::Color::FromRgb(0xB07A3C);
constexpr engine::Color kCrateDark = engine::Color::FromRgb(0x14202E);
constexpr engine::Color kGunTile = engine::Color::FromRgb(0x90A4AE);
constexpr float kButtonY = -200.0f;

// Gives null outside a level and in a level without a player, so callers test one pointer for
// both.
Player* CurrentPlayer() {
    const Gameplay* gameplay = Gameplay::Current();
    return gameplay ? gameplay->player.Get() : nullptr;
}

/// One reward display: a round icon (or two side by side) over its caption.
GameObject& Item(GameObject& parent, const std::string& name,
                 const std::vector<std::pair<engine::Color, std::string>>& icons,
                 const std::string& caption) {
    GameObject& item = engine::UIFactory::CreateRect(parent, name, {0.0f, 0.0f}, {560.0f, 260.0f});
    const float step = 180.0f;
    // Centres the row on x 0: one icon gets left = 0, two get -90 and stand at -90 and 90.
    const float left = -step * 0.5f * static_cast<float>(icons.size() - 1);
    for (size_t i = 0; i < icons.size(); ++i) {
        GameObject& icon = PanelKit::Box(item, "Icon" + std::to_string(i),
                                         {left + step * static_cast<float>(i), 40.0f},
                                         {150.0f, 150.0f}, icons[i].first, 75.0f);
        icon.GetComponent<engine::Image>()->SetRaycastTarget(false);
        PanelKit::Label(icon, "Glyph", icons[i].second, 56, {0.0f, 0.0f}, {140.0f, 100.0f},
                        kCrateDark);
    }
    PanelKit::Label(item, "Text", caption, 36, {0.0f, -85.0f}, {540.0f, 56.0f}, PanelKit::kCount);
    item.SetActive(false);
    return item;
}

template <typename C>
void ShowButton(const engine::Handle<C>& button, bool shown) {
    if (C* b = button.Get())
        PanelKit::SetShown(engine::Handle<GameObject>(&b->gameObject()), shown);
}

template <typename F>
void OnClick(engine::Button& button, engine::Handle<AirdropSupplyUI> self, F action) {
    // The listener keeps a handle and looks it up at each click, so a click that comes after the
    // panel is gone does nothing.
    button.onClick.AddListener([self, action] {
        if (AirdropSupplyUI* panel = self.Get()) (panel->*action)();
    });
}

}  // namespace

AirdropSupplyUI& AirdropSupplyUI::Create(GameObject& canvas) {
    GameObject& object = engine::UIFactory::CreateStretched(canvas, "AirdropSupplyUI");
    AirdropSupplyUI& panel = object.AddComponent<AirdropSupplyUI>();
    engine::Handle<AirdropSupplyUI> self(&panel);

    // The offer: the crate, what it may hold, and the ways to open it.
    GameObject& offer = PanelKit::Root(object, "PanelAirdrop");
    panel._panelAirdrop = &offer;
    GameObject& frame =
        PanelKit::Box(offer, "Frame", {0.0f, 0.0f}, {620.0f, 640.0f}, PanelKit::kFrame, 26.0f);
    PanelKit::Label(frame, "Title", "空投补给", 40, {0.0f, 250.0f}, {520.0f, 56.0f},
                    PanelKit::kText);
    GameObject& crate =
        PanelKit::Box(frame, "Crate", {0.0f, 70.0f}, {200.0f, 200.0f}, kCrate, 20.0f);
    PanelKit::Label(crate, "Caption", "?", 96, {0.0f, 0.0f}, {180.0f, 160.0f}, kCrateDark);
    PanelKit::Label(frame, "Description", "Gold, energy or a gun", 28, {0.0f, -75.0f},
                    {540.0f, 48.0f}, PanelKit::kDescription);

    // The free button takes the middle of the row that the gem and advert buttons share at x -140
    // and 140; the open handler shows either it or those two.
    engine::Button& free = PanelKit::MakeButton(frame, "BtnFree", "FREE", {0.0f, kButtonY},
                                                {300.0f, 100.0f}, PanelKit::kBuy, 36);
    OnClick(free, self, &AirdropSupplyUI::BtnGetFree_OnClick);
    panel._getFreeBtn = &free;

    engine::Button& gem = PanelKit::MakeButton(frame, "BtnGem", "", {-140.0f, kButtonY},
                                               {250.0f, 100.0f}, PanelKit::kBuy);
    // GemBadge fills the handle with its text, and the price comes from kGemPrice, the constant
    // BtnGem_Onclick charges, so label and cost agree.
    engine::Handle<engine::Text> gemPrice;
    PanelKit::GemBadge(gem.gameObject(), gemPrice);
    if (engine::Text* t = gemPrice.Get()) t->SetText(std::to_string(kGemPrice));
    OnClick(gem, self, &AirdropSupplyUI::BtnGem_Onclick);
    panel._getGemBtn = &gem;

    engine::Button& advert = PanelKit::MakeButton(frame, "BtnReward", "AD", {140.0f, kButtonY},
                                                  {250.0f, 100.0f}, PanelKit::kAdvert, 36);
    UIButtonAdReward& reward = advert.gameObject().AddComponent<UIButtonAdReward>();
    reward._placement = RewardPlacement::Gameplay_Button_AirdropSupply_Reward;
    reward.eventReward.AddListener([self](bool rewarded) {
        if (AirdropSupplyUI* p = self.Get()) p->OnReward(rewarded);
    });
    panel._getRewardBtn = &reward;

    engine::Button& close = PanelKit::CloseButton(frame, {280.0f, 290.0f});
    OnClick(close, self, &AirdropSupplyUI::BtnClose_OnClick);
    panel._closeBtn = &close;
    panel._handTut = &PanelKit::Hand(frame, {-200.0f, kButtonY});

    // The reward: one display per id, and the collect button.
    GameObject& get = PanelKit::Root(object, "PanelGet");
    panel._panelGet = &get;
    GameObject& getFrame =
        PanelKit::Box(get, "Frame", {0.0f, 0.0f}, {620.0f, 560.0f}, PanelKit::kFrame, 26.0f);
    PanelKit::Label(getFrame, "Title", "获得奖励", 40, {0.0f, 215.0f}, {520.0f, 56.0f},
                    PanelKit::kText);
    GameObject& shown =
        engine::UIFactory::CreateRect(getFrame, "Items", {0.0f, 30.0f}, {560.0f, 260.0f});
    // The order must follow RewardId, because ShowReward compares each index with the drawn id.
    panel.items = {
        &Item(shown, "Item0", {{PanelKit::kGold, "G"}},
              "+" + std::to_string(kGoldAmount) + " 金币"),
        &Item(shown, "Item1", {{PanelKit::kEnergy, "E"}},
              "+" + std::to_string(kEnergyAmount) + " 能量"),
        &Item(shown, "Item2", {{kGunTile, "GUN"}}, "+1 Gun"),
        &Item(shown, "Item3", {{PanelKit::kGold, "G"}, {PanelKit::kEnergy, "E"}},
              "+" + std::to_string(kTutorialGold) + " 金币  +" + std::to_string(kTutorialEnergy) +
                  " 能量"),
    };
    engine::Button& collect = PanelKit::MakeButton(getFrame, "BtnGet", "COLLECT", {0.0f, -185.0f},
                                                   {300.0f, 100.0f}, PanelKit::kBuy, 36);
    OnClick(collect, self, &AirdropSupplyUI::BtnGet_OnClick);
    panel._getBtn = &collect;

    offer.SetActive(false);
    get.SetActive(false);
    return panel;
}

// Both subscriptions pass this, so OnDestroy must remove the same two pairs before the component
// goes away.
void AirdropSupplyUI::Awake() {
    framework::StaticBus<game::EventAirdropSupplyOpen>::Subscribe(
        this, &AirdropSupplyUI::StaticBus_AirdropSupplyOpen);
    framework::StaticBus<game::EventUpgradeClose>::Subscribe(
        this, &AirdropSupplyUI::StaticBus_UpgradeClose);
}

void AirdropSupplyUI::OnDestroy() {
    framework::StaticBus<game::EventAirdropSupplyOpen>::Unsubscribe(
        this, &AirdropSupplyUI::StaticBus_AirdropSupplyOpen);
    framework::StaticBus<game::EventUpgradeClose>::Unsubscribe(
        this, &AirdropSupplyUI::StaticBus_UpgradeClose);
}

bool AirdropSupplyUI::offerShown() const {
    const GameObject* offer = _panelAirdrop.Get();
    return offer && offer->activeSelf();
}

bool AirdropSupplyUI::rewardShown() const {
    const GameObject* get = _panelGet.Get();
    return get && get->activeSelf();
}

void AirdropSupplyUI::StaticBus_AirdropSupplyOpen(const game::EventAirdropSupplyOpen& e) {
    // Every other level panel closes first; this panel's own handler then finds it closed.
    framework::StaticBus<game::EventUpgradeClose>::Post();
    PanelKit::SetShown(_panelAirdrop, true);
    PanelKit::SetShown(_panelGet, false);
    // Set after the post, so a reward or lesson offer still open was settled by the flag of its
    // own crate.
    _firstOpen = e.firstOpen();
    ShowButton(_getFreeBtn, _firstOpen);
    ShowButton(_getGemBtn, !_firstOpen);
    ShowButton(_getRewardBtn, !_firstOpen);
    // During the lesson the free button is the only way on: the hand points at it and the close
    // button is hidden.
    const bool lesson = !DataTutorial::completeTut() && _firstOpen;
    PanelKit::SetShown(_handTut, lesson);
    ShowButton(_closeBtn, !lesson);
    spdlog::info("airdrop supply: offer shown ({})",
                 _firstOpen ? "first crate, free" : "advert or gems");
}

void AirdropSupplyUI::StaticBus_UpgradeClose(const game::EventUpgradeClose&) {
    // A reward already drawn (perhaps paid for) is granted rather than lost.
    if (rewardShown()) {
        spdlog::info("airdrop supply: closed by another panel; the shown reward is collected");
        Collect();
        return;
    }
    // The first lesson's offer has no close button: the lessons wait on it. Closed by another
    // panel (the door broke, say), its crate comes back rather than leave the night stuck.
    const bool lessonOffer = offerShown() && _firstOpen && !DataTutorial::completeTut();
    // The lesson test above has to come before this call, since Hide makes offerShown() false.
    Hide();
    if (!lessonOffer) return;
    if (Gameplay* gameplay = Gameplay::Current())
        if (AirdropSupply* crate = gameplay->airdropSupply.Get()) {
            spdlog::info("airdrop supply: the lesson's offer closed untaken; its crate returns");
            crate->ReturnFirstCrate();
        }
}

void AirdropSupplyUI::BtnGetFree_OnClick() {
    // The flag is tested as well as the panel, so a call made on a paid offer grants nothing for
    // free.
    if (!offerShown() || !_firstOpen) return;
    ShowReward();
}

void AirdropSupplyUI::BtnGem_Onclick() {
    if (!offerShown() || _firstOpen) return;
    BValue<int>& gems = DataResource::gem();
    if (gems.value() < kGemPrice) {
        framework::UINotificationText::Push(kNotEnoughGems);
        return;
    }
    // Paid before the draw: with 20 gems 5 remain, and exactly 15 is enough and leaves 0.
    // ShowReward then hides the offer, so another tap stops at the first test and isn't charged.
    gems.SetValue(gems.value() - kGemPrice);
    ShowReward();
}

// The _firstOpen test also drops an answer that arrives while a free offer is up, as that offer
// shows no advert button.
void AirdropSupplyUI::OnReward(bool rewarded) {
    // A late answer after the offer closed, or a failed advert, changes nothing.
    if (!rewarded || !offerShown() || _firstOpen) return;
    ShowReward();
}

// Draws once and grants nothing yet: the id waits in _idItem until Collect, so the display and the
// payout use the same draw.
void AirdropSupplyUI::ShowReward() {
    PanelKit::SetShown(_panelAirdrop, false);
    PanelKit::SetShown(_panelGet, true);
    _idItem = ChooseReward();
    for (size_t i = 0; i < items.size(); ++i)
        PanelKit::SetShown(items[i], static_cast<int>(i) == _idItem);
    spdlog::info("airdrop supply: reward {}", _idItem);
}

// The first crate is fixed and uses no random draw: the tutorial pack during the lessons, plain
// gold once they are complete.
int AirdropSupplyUI::ChooseReward() const {
    if (_firstOpen) return DataTutorial::completeTut() ? kGold : kTutorialPack;
    return RewardForDraw(engine::Engine::Get().random().Range(0, 100), GunOffered());
}

int AirdropSupplyUI::RewardForDraw(int r, bool gunOffered) {
    if (r <= 80) return kGold;
    // Without a gun the nine draws 91 to 99 go to energy, which rises from 10 to 19 in 100, while
    // gold keeps its 81.
    if (!gunOffered) return kEnergy;
    return r <= 90 ? kEnergy : kGun;
}

bool AirdropSupplyUI::GunOffered() {
    const Player* player = CurrentPlayer();
    const Room* room = player ? player->room.Get() : nullptr;
    // The comparison is strict: with a limit of 4, three guns still allow another and four do not.
    // No player or no room gives false.
    return room && room->AmountTower(TowerType::Gun) < PlayerActions::BuildLimit(TowerType::Gun);
}

void AirdropSupplyUI::BtnGet_OnClick() {
    if (!rewardShown()) return;
    Collect();
}

void AirdropSupplyUI::Collect() {
    // Hiding comes first, so rewardShown() is false before anything is paid and a close event or
    // second tap cannot pay the same id again.
    Hide();
    Gameplay* gameplay = Gameplay::Current();
    Player* player = CurrentPlayer();
    if (!gameplay || !player) {
        spdlog::warn("airdrop supply: no player to give reward {} to", _idItem);
        return;
    }
    const engine::Vec2 at = player->transform().position().xy();
    // Adds both amounts but pops up only those above zero; the heights 1.0 and 0.5 keep the
    // tutorial pack's two popups apart.
    auto give = [&](int gold, int energy) {
        player->gold += gold;
        player->energy += energy;
        // Stacked over the player as the computer's payouts are.
        if (gold > 0) gameplay->fx().GoldPopup(at + engine::Vec2{-0.2f, 1.0f}, gold);
        if (energy > 0) gameplay->fx().EnergyPopup(at + engine::Vec2{-0.2f, 0.5f}, energy);
    };
    switch (_idItem) {
        case kGold:
            give(kGoldAmount, 0);
            break;
        case kEnergy:
            give(0, kEnergyAmount);
            break;
        case kGun:
            gameplay->BuildTowerGun();
            break;
        case kTutorialPack:
            give(kTutorialGold, kTutorialEnergy);
            break;
        default:
            spdlog::error("airdrop supply: unknown reward {}", _idItem);
            break;
    }
    // Collecting the lesson's crate hands the lessons on to the door. The flag set last is the one
    // CameraManager::Update waits for before it lets the player drag the view.
    if (!DataTutorial::completeTut() && _firstOpen) {
        gameplay->tutorial().SetState(TutorialState::DoorUpgrade);
        gameplay->tutorial().ShowTutDoorUpgrade(true);
        DataTutorial::SetCompleteTutAirdrop(true);
    }
}

// Leaves the offer untaken and, unlike StaticBus_UpgradeClose, brings no crate back; the lesson's
// offer keeps this button hidden.
void AirdropSupplyUI::BtnClose_OnClick() {
    Hide();
}

void AirdropSupplyUI::Hide() {
    PanelKit::SetShown(_panelAirdrop, false);
    PanelKit::SetShown(_panelGet, false);
}

// firstOpen and idItem keep their last values after closing, so read them together with offer and
// reward.
bool AirdropSupplyUI::Inspect(nlohmann::json& out) const {
    out["offer"] = offerShown();
    out["reward"] = rewardShown();
    out["firstOpen"] = _firstOpen;
    out["idItem"] = _idItem;
    return true;
}

}  // namespace game
