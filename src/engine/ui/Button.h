#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;

/// Tints a button's graphic takes in each state: full colour, a fifth darker while pressed,
/// and that grey at half opacity while it cannot be pressed.
struct ButtonColors {
    Color normal = Color::White();
    Color pressed = {0.78f, 0.78f, 0.78f, 1.0f};
    /// The greyed, half-transparent look of a button that cannot be pressed.
    Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
};

/// A pressable widget. `onPointerDown` fires when a press starts on it, `onClick` when a press
/// that started on it is released over it. A button that is not interactable (itself, or through
/// a CanvasGroup above it) still takes the press so nothing underneath reacts, but fires nothing
/// and shows its disabled tint. Needs a raycast target (usually an Image on the same object).
class Button : public PointerHandler {
public:
    Signal<> onClick;
    Signal<> onPointerDown;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Interactable itself, enabled and active, and every CanvasGroup above it interactable.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    const ButtonColors& colors() const { return colors_; }
    void SetColors(const ButtonColors& colors) { colors_ = colors; }
    /// The graphic tinted by the state; defaults to the first Graphic on the same object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    /// Applies the state's tint to the target graphic (done by the interface every frame).
    void RefreshTint();

    bool OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    ButtonColors colors_;
    Handle<Graphic> target_;
};

}  // namespace engine
