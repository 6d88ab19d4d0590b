/*
 * Builds the computer panel and opens or closes it in answer to bus events. A request to upgrade a
 * computer fills both cards with the same next level; the close button and the general close event
 * both lead to Close. Only the "Root" child is switched on and off, so the component on the outer
 * object keeps its subscriptions while the panel is hidden.
 */
#include "game/ui/ComputerUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/events/StaticBus.h"
#include "framework/notices/UINotificationText.h"
#include "game/level/Computer.h"
#include "game/level/Gameplay.h"
#include "game/ui/ComputerUI.h"
#include "game/ui/PanelKit.h"

namespace game {

ComputerUpgrade& ComputerUpgrade::Create(engine::GameObject& canvas) {
    engine::GameObject& object = engine::UIFactory::CreateStretched(canvas, "ComputerUpgrade");
    ComputerUpgrade& panel = object.AddComponent<ComputerUpgrade>();
    engine::GameObject& root = PanelKit::Root(object, "Root");
    panel._root = &root;
    engine::GameObject& frame =
        PanelKit::Box(root, "Frame", {0.0f, -60.0f}, {704.0f, 640.0f}, PanelKit::kFrame, 26.0f);
    ComputerUI& price = ComputerUI::Create(frame, "ComputerUIPrice", UpgradeCardUI::kPaying);
    price.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {-172.0f, -20.0f});
    ComputerUI& reward = ComputerUI::Create(frame, "ComputerUIReward", UpgradeCardUI::kAdvert);
    reward.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {172.0f, -20.0f});
    panel._computerUIPrice = &price;
    panel._computerUIReward = &reward;
    engine::Button& close = PanelKit::CloseButton(frame, {320.0f, 290.0f});
    panel._closeBtn = &close;
    // The listener holds a handle and not the bare pointer, so a click that comes after the panel
    // is gone does nothing.
    engine::Handle<ComputerUpgrade> self(&panel);
    close.onClick.AddListener([self] {
        if (ComputerUpgrade* p = self.Get()) p->BtnClose_OnClick();
    });
    // Stays hidden until the first EventComputerUpgrade.
    root.SetActive(false);
    return panel;
}

void ComputerUpgrade::Awake() {
    framework::StaticBus<game::EventComputerUpgrade>::Subscribe(
        this, &ComputerUpgrade::StaticBus_ComputerUpgrade);
    framework::StaticBus<game::EventUpgradeClose>::Subscribe(
        this, &ComputerUpgrade::StaticBus_UpgradeClose);
}

// Mirrors the subscriptions made in Awake; one left behind would have the bus call into a
// destroyed panel.
void ComputerUpgrade::OnDestroy() {
    framework::StaticBus<game::EventComputerUpgrade>::Unsubscribe(
        this, &ComputerUpgrade::StaticBus_ComputerUpgrade);
    framework::StaticBus<game::EventUpgradeClose>::Unsubscribe(
        this, &ComputerUpgrade::StaticBus_UpgradeClose);
}

bool ComputerUpgrade::isOpen() const {
    const engine::GameObject* root = _root.Get();
    return root && root->activeSelf();
}

void ComputerUpgrade::StaticBus_ComputerUpgrade(const game::EventComputerUpgrade& e) {
    Computer* computer = e.computer().Get();
    if (!computer) return;
    // Levels index configs from 0: with 5 records, a computer at level 3 is offered level 4, while
    // one at level 4 gets the notice instead.
    const int next = computer->level + 1;
    if (next < static_cast<int>(computer->configs.size())) {
        PanelKit::SetShown(_root, true);
        if (ComputerUI* price = _computerUIPrice.Get()) price->Show(*computer, next, true);
        if (ComputerUI* reward = _computerUIReward.Get()) reward->Show(*computer, next, false);
    } else {
        // Hides the root directly and not through Close, so being at the last level does not
        // trigger a tutorial check.
        PanelKit::SetShown(_root, false);
        framework::UINotificationText::Push(kMaxLevelNotice);
    }
}

// Also reached after a purchase, as ComputerUI posts this event once a level has been gained.
void ComputerUpgrade::StaticBus_UpgradeClose(const game::EventUpgradeClose&) {
    Close();
}

void ComputerUpgrade::BtnClose_OnClick() {
    Close();
}

// The close event can arrive while this panel is already closed; the early return then keeps
// CheckTutorial from running for a panel that was not open.
void ComputerUpgrade::Close() {
    if (!isOpen()) return;
    PanelKit::SetShown(_root, false);
    if (Gameplay* gameplay = Gameplay::Current()) gameplay->tutorial().CheckTutorial();
}

}  // namespace game
