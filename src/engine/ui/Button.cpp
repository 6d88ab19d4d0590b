/*
 * Turns pointer events into signals and a tint, testing IsInteractable afresh at each step. A
 * button switched off between press and release therefore fires onPointerDown but no onClick.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Button::targetGraphic() const {
    // An assigned graphic that has died reads as null from the handle, so the lookup falls back to
    // this object.
    if (Graphic* g = target_.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
}

void Button::RefreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled is tested first, so it outranks a press still held when the button is switched off.
    if (!IsInteractable())
        g->SetTint(colors_.disabled);
    else if (pressed_)
        g->SetTint(colors_.pressed);
    else
        g->SetTint(colors_.normal);
}

bool Button::OnPointerDown(const PointerEventData& /*data*/) {
    if (IsInteractable()) {
        pressed_ = true;
        onPointerDown.Invoke();
    }
    return true;
}

void Button::OnPointerUp(const PointerEventData& /*data*/) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsInteractable()) onClick.Invoke();
}

bool Button::Inspect(nlohmann::json& out) const {
    out["interactable"] = interactable_;
    return true;
}

}  // namespace engine
