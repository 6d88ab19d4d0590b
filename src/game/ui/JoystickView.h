#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class Joystick;

/// The on-screen joystick that feeds the player's Joystick: while the joystick is shown, a press
/// anywhere in this widget's area sets the pad's centre there and dragging away from it walks the
/// player (full speed at kRadius pixels and beyond); releasing stops. The arrow keys walk as well
/// (desktop). While the joystick is hidden the area lets every press through to the world and
/// the rest of the interface. Sits on the area's widget, which needs an Image (raycast target).
class JoystickView : public engine::PointerHandler {
public:
    /// Pixels from the centre at which the direction reaches full length.
    static constexpr float kRadius = 110.0f;

    engine::Handle<Joystick> joystick;
    engine::Handle<engine::GameObject> base;  // the pad's ring
    engine::Handle<engine::GameObject> knob;  // the thumb
    engine::Handle<engine::GameObject> hint;  // "drag to walk", shown while idle
    /// The pad's idle place, in the area's layout space (pixels from its centre).
    engine::Vec2 rest{};

    /// The direction for a pointer at `pointer` on a pad centred at `centre`.
    static engine::Vec2 Direction(engine::Vec2 centre, engine::Vec2 pointer);

    bool pressed() const { return pointer_ >= 0; }
    bool shown() const { return shown_; }

    bool OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    bool OnBeginDrag(const engine::PointerEventData& data) override;

protected:
    void Update() override;

private:
    void Press(engine::Vec2 screen, int pointer);
    void Apply(engine::Vec2 direction);
    void Release();
    engine::Vec2 AreaCentre() const;
    bool KeysDirection(engine::Vec2& direction) const;

    int pointer_ = -1;
    bool keys_ = false;
    bool shown_ = false;
    engine::Vec2 centre_{};
};

}  // namespace game
