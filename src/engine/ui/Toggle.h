#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace engine {

class GameObject;

/// An on/off switch (a settings switch, a filter tab). A click flips it and `onValueChanged`
/// fires with the new state; the look follows the state: `onGraphic` is shown while it is on and
/// `offGraphic` while it is off (either may be left unset). A toggle that is not interactable
/// (itself, or through a CanvasGroup above it) still takes the press so nothing underneath
/// reacts, but does not flip. Needs a raycast target on its object or below it.
class Toggle : public PointerHandler {
public:
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; fires onValueChanged when it changes.
    void SetIsOn(bool on);
    /// Sets the state without telling anyone (a screen showing a stored setting).
    void SetIsOnWithoutNotify(bool on);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Interactable itself, enabled and active, and every CanvasGroup above it interactable.
    bool IsInteractable() const;

    void SetOnGraphic(GameObject* object);
    void SetOffGraphic(GameObject* object);

    bool OnPointerDown(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Awake() override { RefreshLook(); }

private:
    void RefreshLook();

    bool isOn_ = false;
    bool interactable_ = true;
    Handle<GameObject> onGraphic_;
    Handle<GameObject> offGraphic_;
};

}  // namespace engine
