/*
 * Lays out and runs the removal row of the device panel. Create builds the caption, the button and
 * its gold badge; Show points the row at a device and writes its refund; BtnRemove_OnClick carries
 * the removal out. The amount is read from the shown device while the removal acts on the selected
 * cell, so a click goes ahead only when both name the same device.
 */
#include "game/ui/TowerUIRemove.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/events/StaticBus.h"
#include "game/events/GameEvents.h"
#include "game/level/Cell.h"
#include "game/level/Gameplay.h"
#include "game/level/PlayerActions.h"
#include "game/level/Tower.h"
#include "game/ui/PanelKit.h"

namespace game {

TowerUIRemove& TowerUIRemove::Create(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& row =
        PanelKit::Box(parent, name, {0.0f, 0.0f}, {680.0f, 110.0f}, PanelKit::kCard, 18.0f);
    TowerUIRemove& ui = row.AddComponent<TowerUIRemove>();
    PanelKit::Label(row, "Caption", "Remove", 28, {-150.0f, 0.0f}, {340.0f, 40.0f}, PanelKit::kText,
                    engine::HorizontalAlign::Left);
    engine::Button& button = PanelKit::MakeButton(row, "BtnRemove", "", {250.0f, 0.0f},
                                                  {160.0f, 80.0f}, PanelKit::kRemove);
    ui._removeBtn = &button;
    // The listener holds a handle and looks it up on each click, so a row that is gone by then is
    // skipped.
    engine::Handle<TowerUIRemove> self(&ui);
    button.onClick.AddListener([self] {
        if (TowerUIRemove* entry = self.Get()) entry->BtnRemove_OnClick();
    });
    PanelKit::Badge(button.gameObject(), "Coin", PanelKit::kGold, "G", ui._goldRemoveTxt);
    return ui;
}

std::string TowerUIRemove::RefundText(int gold) {
    // The format must contain "{0}", as replace throws when find fails. In "+{0}" it is found at
    // 1, so 50 gives "+50".
    std::string out = kRefundFormat;
    out.replace(out.find("{0}"), 3, std::to_string(gold));
    return out;
}

void TowerUIRemove::Show(Tower& tower) {
    _tower = &tower;
    if (engine::Text* t = _goldRemoveTxt.Get())
        t->SetText(RefundText(PlayerActions::RemoveRefund(tower)));
}

void TowerUIRemove::BtnRemove_OnClick() {
    Tower* tower = _tower.Get();
    Gameplay* gameplay = Gameplay::Current();
    Cell* cell = gameplay ? gameplay->cellSelect.Get() : nullptr;
    if (!tower || !cell) return;
    // The refund is the shown device's: refuse when the selected cell holds another one.
    if (cell->towerCurrent.Get() != tower) {
        spdlog::warn("TowerUIRemove: the selected cell does not hold the shown {}; nothing removed",
                     ToString(tower->type));
        return;
    }
    const PurchaseResult result = PlayerActions::Remove(*cell);
    if (result != PurchaseResult::Ok) {
        spdlog::info("TowerUIRemove: removal of {} refused ({})", ToString(tower->type),
                     ToString(result));
        return;
    }
    // Cleared before posting, so listeners to the event no longer find the removed device through
    // this row.
    _tower.Reset();
    framework::StaticBus<game::EventUpgradeClose>::Post();
}

}  // namespace game
