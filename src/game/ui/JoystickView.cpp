/*
 * Turns one finger, or the arrow keys, into a direction for the linked Joystick and moves the
 * pad's pictures to match. Pointer events only decide which finger owns the pad; Update then reads
 * that finger's position each frame and passes it through Direction and Apply. A held finger takes
 * precedence over the keys. pointer_ is -1 when no finger owns the pad, and centre_ is meaningful
 * only while one does.
 */
#include "game/ui/JoystickView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Joystick.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

void Place(engine::GameObject* object, engine::Vec2 anchored) {
    if (!object) return;
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(anchored);
}

}  // namespace

engine::Vec2 JoystickView::Direction(engine::Vec2 centre, engine::Vec2 pointer) {
    // With the centre at x = 100, a pointer at x = 155 gives 0.5 and one at x = 320 gives 2, cut
    // back to 1. A zero vector skips the division.
    engine::Vec2 d = (pointer - centre) / kRadius;
    const float length = d.Length();
    return length > 1.0f ? d / length : d;
}

engine::Vec2 JoystickView::AreaCentre() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->screenRect().Center() : engine::Vec2{};
}

bool JoystickView::OnPointerDown(const engine::PointerEventData& data) {
    // Refuses a press while hidden, and a second finger while the first still holds the pad.
    if (!shown_ || pointer_ >= 0) return false;
    Press(data.position, data.pointerId);
    return true;
}

void JoystickView::OnPointerUp(const engine::PointerEventData& data) {
    if (data.pointerId == pointer_) Release();
}

bool JoystickView::OnBeginDrag(const engine::PointerEventData& data) {
    return data.pointerId == pointer_;
}

void JoystickView::Press(engine::Vec2 screen, int pointer) {
    pointer_ = pointer;
    centre_ = screen;
    // The pad moves to where the finger went down; the area's layout space is centred on it.
    const engine::Vec2 local = screen - AreaCentre();
    Place(base.Get(), local);
    Place(knob.Get(), local);
}

void JoystickView::Apply(engine::Vec2 direction) {
    if (Joystick* j = joystick.Get()) j->SetDirection(direction);
    // Keys move the knob around the resting place, since no press has set a centre.
    const engine::Vec2 pad = pointer_ >= 0 ? centre_ - AreaCentre() : rest;
    Place(knob.Get(), pad + direction * kRadius);
}

void JoystickView::Release() {
    pointer_ = -1;
    if (Joystick* j = joystick.Get()) j->SetDirection({});
    Place(base.Get(), rest);
    Place(knob.Get(), rest);
}

bool JoystickView::KeysDirection(engine::Vec2& direction) const {
    const auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
    if (!input) return false;
    engine::Vec2 d{};
    if (input->GetKey(engine::Key::Left)) d.x -= 1.0f;
    if (input->GetKey(engine::Key::Right)) d.x += 1.0f;
    if (input->GetKey(engine::Key::Down)) d.y -= 1.0f;
    if (input->GetKey(engine::Key::Up)) d.y += 1.0f;
    // Opposite keys cancel out. Returning here also avoids dividing by zero below.
    if (d.SqrLength() < 1e-6f) return false;
    direction = d / d.Length();
    return true;
}

void JoystickView::Update() {
    const Joystick* j = joystick.Get();
    const bool shown = j && j->shown();
    // Widgets are touched only when visibility changes.
    if (shown != shown_) {
        shown_ = shown;
        if (auto* image = gameObject().GetComponent<engine::Image>())
            image->SetRaycastTarget(shown);
        if (engine::GameObject* b = base.Get()) ViewKit::Show(*b, shown);
        if (engine::GameObject* k = knob.Get()) ViewKit::Show(*k, shown);
        if (!shown) {
            pointer_ = -1;
            keys_ = false;
            Place(base.Get(), rest);
            Place(knob.Get(), rest);
        }
    }
    if (engine::GameObject* h = hint.Get()) ViewKit::Show(*h, shown && pointer_ < 0 && !keys_);
    if (!shown) return;

    const auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
    if (pointer_ >= 0) {
        const engine::Touch* touch = input ? input->FindTouch(pointer_) : nullptr;
        // A touch that has vanished counts as released, so the player stops even if no pointer-up
        // event arrived.
        if (!touch || touch->phase == engine::TouchPhase::Ended ||
            touch->phase == engine::TouchPhase::Canceled) {
            Release();
            return;
        }
        Apply(Direction(centre_, touch->position));
        return;
    }
    engine::Vec2 d;
    if (KeysDirection(d)) {
        keys_ = true;
        Apply(d);
    } else if (keys_) {
        // Sends zero once when the keys are let go, then leaves the joystick alone.
        keys_ = false;
        Apply({});
    }
}

}  // namespace game
