/*
 * Runs the offer that decides what becomes of the player's broken door. EventDoorRepair fills in
 * the door picture and shows the panel, and one of three exits ends it: the gem button and the
 * advert reward both lead to Repair, which raises and protects the door, while the close button
 * destroys it. All three set the time scale back to 1, clear the door marks of the bosses and hide
 * the panel. Whether the offer is open is read from the Root child, the part that is shown and
 * hidden.
 */
#include "game/ui/DoorRepair.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/events/StaticBus.h"
#include "framework/notices/UINotificationText.h"
#include "game/data/DataResource.h"
#include "game/level/Boss.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/ui/PanelKit.h"
#include "game/ui/UIButtonAdReward.h"

namespace game {

namespace {

// Follows the chain from the current night to the player, the room and its door, and gives null at
// the first missing link, such as a player without a room. It is looked up afresh at each use, so
// the panel holds no door of its own that could go stale.
Door* PlayerDoor() {
    const Gameplay* gameplay = Gameplay::Current();
    const Player* player = gameplay ? gameplay->player.Get() : nullptr;
    const Room* room = player ? player->room.Get() : nullptr;
    return room ? room->door.Get() : nullptr;
}

/// Every boss may pick the player's door (or another target) afresh.
void ClearBrokenDoorMarks() {
    const Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return;
    for (const auto& handle : gameplay->bosses)
        if (Boss* boss = handle.Get()) boss->isDestroyDoor = false;
}

constexpr engine::Color kDoorTile = engine::Color::FromRgb(0xA1887F);

/// The picture of the door a repair gives: the next level's, or the last level's at the top.
std::string RepairedDoorAvatar(const Door* door) {
    if (!door || door->configs.empty()) return {};
    const size_t last = door->configs.size() - 1;
    // The level is a zero-based index into configs: with 5 configs a door at level 2 shows entry
    // 3, and one at level 4 is held at entry 4. Negative levels are caught before the cast, since
    // -2 would wrap to a huge unsigned number and end up as the last picture instead of the first.
    const size_t next = door->level < 0 ? 0 : static_cast<size_t>(door->level) + 1;
    return door->configs[std::min(next, last)].avatar;
}

// Sets normal speed outright; the scale that was in force before the offer is not remembered.
void Resume() {
    engine::Engine::Get().time().SetTimeScale(1.0f);
}

}  // namespace

DoorRepair& DoorRepair::Create(engine::GameObject& canvas) {
    using engine::Vec2;
    engine::GameObject& object = engine::UIFactory::CreateStretched(canvas, "DoorRepair");
    DoorRepair& panel = object.AddComponent<DoorRepair>();
    engine::GameObject& root = PanelKit::Root(object, "Root");
    panel._root = &root;
    engine::GameObject& frame =
        PanelKit::Box(root, "Frame", {0.0f, 0.0f}, {620.0f, 560.0f}, PanelKit::kFrame, 26.0f);
    PanelKit::Label(frame, "Title", "Repair Door", 40, {0.0f, 210.0f}, {520.0f, 56.0f},
                    PanelKit::kText);
    engine::GameObject& door =
        engine::UIFactory::CreateRect(frame, "Door", {0.0f, 50.0f}, {180.0f, 180.0f});
    panel.avatar_ = &door;
    PanelKit::ReplaceAvatar(door, "", "D", kDoorTile);

    // The listeners capture this handle and test it at each call, because a captured reference
    // would dangle if a button outlived the panel.
    engine::Handle<DoorRepair> self(&panel);
    engine::Button& gem = PanelKit::MakeButton(frame, "BtnGem", "", {-140.0f, -170.0f},
                                               {250.0f, 100.0f}, PanelKit::kBuy);
    engine::Handle<engine::Text> gemPrice;
    PanelKit::GemBadge(gem.gameObject(), gemPrice);
    // The label is made from the same constant that BtnGem_Onclick charges, so the shown and the
    // paid price cannot drift apart.
    if (engine::Text* t = gemPrice.Get()) t->SetText(std::to_string(kGemPrice));
    gem.onClick.AddListener([self] {
        if (DoorRepair* p = self.Get()) p->BtnGem_Onclick();
    });
    panel._gemBtn = &gem;

    engine::Button& advert = PanelKit::MakeButton(frame, "BtnReward", "AD", {140.0f, -170.0f},
                                                  {250.0f, 100.0f}, PanelKit::kAdvert, 36);
    UIButtonAdReward& reward = advert.gameObject().AddComponent<UIButtonAdReward>();
    reward._placement = RewardPlacement::Gameplay_Button_Repair_Door;
    reward.eventReward.AddListener([self](bool rewarded) {
        if (DoorRepair* p = self.Get()) p->OnReward(rewarded);
    });
    panel._rewardBtn = &reward;

    engine::Button& close = PanelKit::CloseButton(frame, {280.0f, 250.0f});
    close.onClick.AddListener([self] {
        if (DoorRepair* p = self.Get()) p->BtnClose_OnClick();
    });
    panel._closeBtn = &close;
    // Only the Root child is switched off. The component sits on the parent object, which stays as
    // it is and can still receive the event that opens the offer.
    root.SetActive(false);
    return panel;
}

void DoorRepair::Awake() {
    framework::StaticBus<game::EventDoorRepair>::Subscribe(this, &DoorRepair::StaticBus_DoorRepair);
}

void DoorRepair::OnDestroy() {
    // Must name the same object and method as the subscription in Awake, or the bus would keep
    // calling a destroyed panel.
    framework::StaticBus<game::EventDoorRepair>::Unsubscribe(this,
                                                             &DoorRepair::StaticBus_DoorRepair);
}

bool DoorRepair::isOpen() const {
    const engine::GameObject* root = _root.Get();
    return root && root->activeSelf();
}

bool DoorRepair::Inspect(nlohmann::json& out) const {
    out["open"] = isOpen();
    out["gems"] = DataResource::gem().value();
    return true;
}

void DoorRepair::StaticBus_DoorRepair(const game::EventDoorRepair&) {
    // Asks the upgrade panels to close before the offer appears. This panel does not subscribe to
    // that event, so it cannot close itself here.
    framework::StaticBus<game::EventUpgradeClose>::Post();
    if (engine::GameObject* avatar = avatar_.Get())
        PanelKit::ReplaceAvatar(*avatar, RepairedDoorAvatar(PlayerDoor()), "D", kDoorTile);
    PanelKit::SetShown(_root, true);
    spdlog::info("door repair offered");
}

// Each exit answers the open offer once: a late advert answer or a second press does nothing.

void DoorRepair::BtnGem_Onclick() {
    if (!isOpen()) return;
    BValue<int>& gems = DataResource::gem();
    // With exactly 30 gems the repair goes through and leaves 0. With 29 only the notice appears:
    // the offer stays open and the time scale is left alone, so the player can still choose the
    // advert or close.
    if (gems.value() < kGemPrice) {
        framework::UINotificationText::Push(kNotEnoughGems);
        return;
    }
    gems.SetValue(gems.value() - kGemPrice);
    Repair();
}

void DoorRepair::OnReward(bool rewarded) {
    // An advert that gave no reward leaves the offer open, and the player may try again or pay.
    if (!rewarded || !isOpen()) return;
    Repair();
}

void DoorRepair::Repair() {
    Resume();
    // Only the door's own steps depend on finding it. Time, marks and panel are handled outside
    // this test, so a missing door cannot leave the night paused behind an open offer.
    if (Door* door = PlayerDoor()) {
        door->LevelUp();
        door->Protect(kProtectSeconds);
    }
    ClearBrokenDoorMarks();
    PanelKit::SetShown(_root, false);
    spdlog::info("door repaired");
}

void DoorRepair::BtnClose_OnClick() {
    if (!isOpen()) return;
    Resume();
    // Hidden before the door is destroyed, so isOpen is already false for whatever DoorDestroy
    // sets off.
    PanelKit::SetShown(_root, false);
    if (Door* door = PlayerDoor()) door->DoorDestroy();
    ClearBrokenDoorMarks();
    spdlog::info("door repair declined");
}

}  // namespace game
