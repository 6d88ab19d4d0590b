/*
 * Turns a back press into a click on the close button of the topmost open level panel. Update
 * filters the input and leaves the choice of panel to CloseTopmost, which hands that panel's
 * button to Press. The panel's own click handlers do the closing, so no closing logic is repeated
 * here.
 */
#include "game/ui/PanelBackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "framework/popups/UIPopupBehaviour.h"
#include "game/ui/AirdropSupplyUI.h"
#include "game/ui/ComputerUpgrade.h"
#include "game/ui/DoorRepair.h"
#include "game/ui/DoorUpgrade.h"
#include "game/ui/LevelPanels.h"
#include "game/ui/TowerBuild.h"
#include "game/ui/TowerUpgrade.h"

namespace game {

void PanelBackKey::Update() {
    const auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
    if (!input || !input->backPressed()) return;
    if (framework::UIPopupBehaviour::popupCount() > 0) return;
    CloseTopmost();
}

bool PanelBackKey::Press(engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

// The first open panel ends the search, even when its button refuses the press. With the repair
// offer open over the tower list and its close button greyed out, the result is false and the list
// beneath stays open.
bool PanelBackKey::CloseTopmost() {
    const LevelPanels* panels = gameObject().GetComponent<LevelPanels>();
    if (!panels) return false;
    // From the top of the drawing order down.
    if (const DoorRepair* repair = panels->repair.Get(); repair && repair->isOpen())
        return Press(repair->_closeBtn.Get());
    if (const AirdropSupplyUI* airdrop = panels->airdrop.Get(); airdrop && airdrop->isOpen())
        return Press(airdrop->rewardShown() ? airdrop->_getBtn.Get() : airdrop->_closeBtn.Get());
    if (const ComputerUpgrade* computer = panels->computer.Get(); computer && computer->isOpen())
        return Press(computer->_closeBtn.Get());
    if (const DoorUpgrade* door = panels->door.Get(); door && door->isOpen())
        return Press(door->_closeBtn.Get());
    if (const TowerUpgrade* device = panels->device.Get(); device && device->isOpen())
        return Press(device->_closeBtn.Get());
    if (const TowerBuild* build = panels->build.Get(); build && build->isOpen())
        return Press(build->_closeBtn.Get());
    return false;
}

}  // namespace game
