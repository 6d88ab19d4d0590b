/*
 * Keeps a two-state switch, its two optional look objects and its listeners in step:
 * SetIsOnWithoutNotify stores the state and refreshes the look, and SetIsOn calls it before
 * invoking the listeners.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Toggle::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Toggle::SetIsOn(bool on) {
    // Setting the current state again ends here, so a listener that calls SetIsOn with the value
    // it was given does not recurse.
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    RefreshLook();
}

void Toggle::SetOnGraphic(GameObject* object) {
    onGraphic_ = object;
    RefreshLook();
}

void Toggle::SetOffGraphic(GameObject* object) {
    offGraphic_ = object;
    RefreshLook();
}

void Toggle::RefreshLook() {
    if (GameObject* on = onGraphic_.Get()) on->SetActive(isOn_);
    if (GameObject* off = offGraphic_.Get()) off->SetActive(!isOn_);
}

bool Toggle::OnPointerDown(const PointerEventData& /*data*/) {
    // Returning true makes this toggle the press owner, which a later click requires.
    return true;
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

bool Toggle::Inspect(nlohmann::json& out) const {
    out["isOn"] = isOn_;
    out["interactable"] = interactable_;
    return true;
}

}  // namespace engine
