/*
 * Builds the device panel and opens or closes it in answer to bus events. EventTowerUpgrade brings
 * the tapped device, which is handed to both the upgrade row and the removal row.
 * EventUpgradeClose and the close button both end in Close, which hides the panel and lets the
 * tutorial point its hand again. What is open is decided by the Root object alone, so isOpen and
 * Close ask it rather than a flag.
 */
#include "game/ui/TowerUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/events/StaticBus.h"
#include "game/level/Gameplay.h"
#include "game/level/Tower.h"
#include "game/ui/PanelKit.h"
#include "game/ui/TowerUI.h"
#include "game/ui/TowerUIRemove.h"

namespace game {

TowerUpgrade& TowerUpgrade::Create(engine::GameObject& canvas) {
    engine::GameObject& object = engine::UIFactory::CreateStretched(canvas, "TowerUpgrade");
    TowerUpgrade& panel = object.AddComponent<TowerUpgrade>();
    engine::GameObject& root = PanelKit::Root(object, "Root");
    panel._root = &root;
    engine::GameObject& frame =
        PanelKit::Box(root, "Frame", {0.0f, -80.0f}, {704.0f, 350.0f}, PanelKit::kFrame, 26.0f);
    panel._content = &frame;
    TowerUI& upgrade = TowerUI::Create(frame, "TowerUIUpgrade", false);
    upgrade.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 74.0f});
    panel._towerUIUpgrade = &upgrade;
    TowerUIRemove& remove = TowerUIRemove::Create(frame, "TowerUIRemove");
    remove.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -86.0f});
    panel._towerUIRemove = &remove;
    engine::Button& close = PanelKit::CloseButton(frame, {320.0f, 175.0f});
    panel._closeBtn = &close;
    engine::Handle<TowerUpgrade> self(&panel);
    close.onClick.AddListener([self] {
        if (TowerUpgrade* p = self.Get()) p->BtnClose_OnClick();
    });
    // Only the Root child is hidden; the object carrying this component stays active and shows
    // Root again when a device is tapped.
    root.SetActive(false);
    return panel;
}

void TowerUpgrade::Awake() {
    framework::StaticBus<game::EventTowerUpgrade>::Subscribe(this,
                                                             &TowerUpgrade::StaticBus_TowerUpgrade);
    framework::StaticBus<game::EventUpgradeClose>::Subscribe(this,
                                                             &TowerUpgrade::StaticBus_UpgradeClose);
}

// The bus was given this pointer in Awake, so each subscription made there is taken back here with
// the same method.
void TowerUpgrade::OnDestroy() {
    framework::StaticBus<game::EventTowerUpgrade>::Unsubscribe(
        this, &TowerUpgrade::StaticBus_TowerUpgrade);
    framework::StaticBus<game::EventUpgradeClose>::Unsubscribe(
        this, &TowerUpgrade::StaticBus_UpgradeClose);
}

bool TowerUpgrade::isOpen() const {
    const engine::GameObject* root = _root.Get();
    return root && root->activeSelf();
}

// An event whose device is already gone leaves the panel as it was. While open, a second event
// simply switches both rows to the new device.
void TowerUpgrade::StaticBus_TowerUpgrade(const game::EventTowerUpgrade& e) {
    Tower* tower = e.tower().Get();
    if (!tower) return;
    PanelKit::SetShown(_root, true);
    _tower = tower;
    tower->GetConfig(tower->level);  // records levelMax
    // Levels count from 0: with levelMax 3, levels 0 and 1 have a next one and level 2 is the
    // last.
    const bool hasNext = tower->level + 1 < tower->levelMax;
    if (TowerUI* upgrade = _towerUIUpgrade.Get()) {
        upgrade->gameObject().SetActive(true);
        if (hasNext)
            upgrade->Show(*tower, true);
        else
            upgrade->ShowMax(*tower);  // the device and "max", not an empty card
    }
    if (TowerUIRemove* remove = _towerUIRemove.Get()) {
        remove->gameObject().SetActive(true);
        remove->Show(*tower);
    }
}

void TowerUpgrade::StaticBus_UpgradeClose(const game::EventUpgradeClose&) {
    Close();
}

void TowerUpgrade::BtnClose_OnClick() {
    Close();
}

// A close while already hidden stops at once, so the tutorial is not checked again. _tower is
// kept, so tower() may still answer after closing; ask isOpen first.
void TowerUpgrade::Close() {
    if (!isOpen()) return;
    PanelKit::SetShown(_root, false);
    if (Gameplay* gameplay = Gameplay::Current()) gameplay->tutorial().CheckTutorial();
}

}  // namespace game
