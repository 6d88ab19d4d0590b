/*
 * Opens a panel with a paying and an advert card for the door named by EventDoorUpgrade, and
 * closes it on its own button or on EventUpgradeClose. The cards post that close event after an
 * upgrade and the repair offer posts it before showing itself, so neither needs a link to this
 * panel. Both ways of closing meet in Close, which also has the tutorial check its state.
 */
#include "game/ui/DoorUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/events/StaticBus.h"
#include "framework/notices/UINotificationText.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/ui/DoorUI.h"
#include "game/ui/PanelKit.h"

namespace game {

DoorUpgrade& DoorUpgrade::Create(engine::GameObject& canvas) {
    engine::GameObject& object = engine::UIFactory::CreateStretched(canvas, "DoorUpgrade");
    DoorUpgrade& panel = object.AddComponent<DoorUpgrade>();
    engine::GameObject& root = PanelKit::Root(object, "Root");
    panel._root = &root;
    engine::GameObject& frame =
        PanelKit::Box(root, "Frame", {0.0f, -60.0f}, {704.0f, 640.0f}, PanelKit::kFrame, 26.0f);
    // DoorUI::Create places each card at the centre of its parent, so the two are moved 172 to
    // either side here; otherwise they would lie on top of each other.
    DoorUI& price = DoorUI::Create(frame, "DoorUIPrice", UpgradeCardUI::kPaying);
    price.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {-172.0f, -20.0f});
    DoorUI& reward = DoorUI::Create(frame, "DoorUIReward", UpgradeCardUI::kAdvert);
    reward.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {172.0f, -20.0f});
    panel._doorUIPrice = &price;
    panel._doorUIReward = &reward;
    engine::Button& close = PanelKit::CloseButton(frame, {320.0f, 290.0f});
    panel._closeBtn = &close;
    engine::Handle<DoorUpgrade> self(&panel);
    close.onClick.AddListener([self] {
        if (DoorUpgrade* p = self.Get()) p->BtnClose_OnClick();
    });
    root.SetActive(false);
    return panel;
}

void DoorUpgrade::Awake() {
    framework::StaticBus<game::EventDoorUpgrade>::Subscribe(this,
                                                            &DoorUpgrade::StaticBus_DoorUpgrade);
    framework::StaticBus<game::EventUpgradeClose>::Subscribe(this,
                                                             &DoorUpgrade::StaticBus_UpgradeClose);
}

void DoorUpgrade::OnDestroy() {
    framework::StaticBus<game::EventDoorUpgrade>::Unsubscribe(this,
                                                              &DoorUpgrade::StaticBus_DoorUpgrade);
    framework::StaticBus<game::EventUpgradeClose>::Unsubscribe(
        this, &DoorUpgrade::StaticBus_UpgradeClose);
}

bool DoorUpgrade::isOpen() const {
    const engine::GameObject* root = _root.Get();
    return root && root->activeSelf();
}

void DoorUpgrade::StaticBus_DoorUpgrade(const game::EventDoorUpgrade& e) {
    // The event carries a handle, so the door may be gone by the time it is read; the request is
    // then dropped.
    Door* door = e.door().Get();
    if (!door) return;
    // The same upper bound as in DoorUI::Show: with 3 configs a door at level 1 opens the panel
    // and one at level 2 gets the notice.
    if (door->level + 1 < static_cast<int>(door->configs.size())) {
        PanelKit::SetShown(_root, true);
        // Only the paying card is passed true, which lets it alone take part in the door lesson.
        if (DoorUI* price = _doorUIPrice.Get()) price->Show(*door, true);
        if (DoorUI* reward = _doorUIReward.Get()) reward->Show(*door, false);
    } else {
        // Also hides a panel that was still open from an earlier tap. This path does not go
        // through Close, so the tutorial check is not run.
        PanelKit::SetShown(_root, false);
        framework::UINotificationText::Push(kMaxLevelNotice);
    }
}

void DoorUpgrade::StaticBus_UpgradeClose(const game::EventUpgradeClose&) {
    Close();
}

void DoorUpgrade::BtnClose_OnClick() {
    Close();
}

void DoorUpgrade::Close() {
    // EventUpgradeClose also arrives while this panel is closed, for example from the repair
    // offer. Without this test each such event would run the tutorial check.
    if (!isOpen()) return;
    PanelKit::SetShown(_root, false);
    // Runs after hiding, so the check finds the panel already closed.
    if (Gameplay* gameplay = Gameplay::Current()) gameplay->tutorial().CheckTutorial();
}

}  // namespace game
