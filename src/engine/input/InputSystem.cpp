/*
 * Queues raw input events and, at the start of each frame, turns them into the touch, mouse, key
 * and wheel state that game code polls. OnFrameBegin first clears what belonged to the last frame,
 * then feeds the queue front to back through Apply, which hands pointer events to ApplyPointer and
 * key events to ApplyKey. Each of these returns false when its pointer or key has already changed
 * this frame, and the loop then stops, so order is kept across frames. Pointer changes are passed
 * on to the interface as they are applied, if one is found.
 */
#include "engine/input/InputSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/input/PointerInterface.h"

namespace engine {

void InputSystem::PushEvent(const InputEvent& event) {
    if (queue_.size() >= kMaxQueuedEvents) {
        // The newest event is the one dropped. The flag limits the warning to one per frame, since
        // OnFrameBegin resets it.
        if (!droppedWarned_) {
            spdlog::warn("Input queue full ({} events); dropping input", kMaxQueuedEvents);
            droppedWarned_ = true;
        }
        return;
    }
    queue_.push_back(event);
}

void InputSystem::PushTap(Vec2 position, int pointerId) {
    PushEvent(InputEvent::Down(position, pointerId));
    PushEvent(InputEvent::Up(position, pointerId));
}

void InputSystem::PushKeyPress(Key key) {
    PushEvent(InputEvent::KeyPressed(key));
    PushEvent(InputEvent::KeyReleased(key));
}

// The reference points into touches_, so it must not be kept past the next OnFrameBegin, which
// erases and adds entries.
const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("GetTouch: no such touch");
    return touches_[static_cast<size_t>(index)];
}

// At most one entry exists per finger id, because ApplyPointer refuses a new press while an entry
// with that id remains.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* InputSystem::FindTouchMutable(int fingerId) {
    return const_cast<Touch*>(FindTouch(fingerId));
}

bool InputSystem::GetMouseButton() const {
    const Touch* t = FindTouch(0);
    // A released touch stays listed for the frame it ended in, so finding it is not enough; its
    // phase must be checked too.
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool InputSystem::GetMouseButtonDown() const {
    return mouseDown_;
}
bool InputSystem::GetMouseButtonUp() const {
    return mouseUp_;
}

bool InputSystem::IsPointerOverUI(int pointerId) const {
    if (const Touch* t = FindTouch(pointerId)) return IsPointerOverUI(t->position);
    // With no button held there is no touch 0, yet the mouse still hovers somewhere, so its last
    // position is used. Other pointers have no position without a touch.
    if (pointerId == 0) return IsPointerOverUI(mousePosition_);
    return false;
}

bool InputSystem::IsPointerOverUI(Vec2 screenPosition) const {
    const PointerInterface* ui = FindInterface();
    return ui && ui->IsPointerOverInterface(screenPosition);
}

PointerInterface* InputSystem::FindInterface() {
    return Engine::HasInstance() ? Engine::Get().GetSystem<PointerInterface>() : nullptr;
}

void InputSystem::OnFrameBegin() {
    BeginFrame();
    PointerInterface* ui = FindInterface();
    while (!queue_.empty()) {
        // The event is passed by reference and popped only afterwards. Appending to a deque keeps
        // references to its elements valid, so an interface handler may push events meanwhile;
        // they join the end of this same loop.
        if (!Apply(queue_.front(), ui)) break;  // waits, with the rest, for the next frame
        queue_.pop_front();
    }
    droppedWarned_ = false;
}

void InputSystem::BeginFrame() {
    // Ended touches were kept through their last frame so that game code could see the final
    // phase; they go now, which also frees their id for a new press.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    changedPointers_.clear();
    // Only the one-frame edges are cleared; held lasts until a release or a CancelAll.
    for (KeyState& k : keys_) k.down = k.up = false;
    anyKeyDown_ = false;
    mouseDown_ = mouseUp_ = false;
    scroll_ = 0.0f;
}

bool InputSystem::Apply(const InputEvent& event, PointerInterface* ui) {
    switch (event.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel:
            return ApplyPointer(event, ui);
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            return ApplyKey(event);
        case InputEvent::Type::Wheel:
            // Several wheel events in a frame add up: 1 and then 2 notches read as 3, while the
            // interface gets each separately.
            scroll_ += event.wheel;
            mousePosition_ = event.position;
            if (ui) {
                ui->HandlePointerEvent(
                    {PointerEvent::Kind::Scroll, event.pointerId, event.position, {}, event.wheel});
            }
            return true;
        case InputEvent::Type::CancelAll:
            CancelEverything(ui);
            return true;
    }
    return true;
}

bool InputSystem::ApplyPointer(const InputEvent& event, PointerInterface* ui) {
    const int id = event.pointerId;
    const bool changed =
        std::find(changedPointers_.begin(), changedPointers_.end(), id) != changedPointers_.end();
    Touch* touch = FindTouchMutable(id);
    const bool held =
        touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
    auto notify = [&](PointerEvent::Kind kind, Vec2 delta) {
        if (ui) ui->HandlePointerEvent({kind, id, event.position, delta, 0.0f});
    };

    switch (event.type) {
        case InputEvent::Type::PointerDown: {
            if (held) return true;    // a second press of a held pointer: ignored
            if (touch) return false;  // released this frame: press again next frame
            touches_.push_back({id, event.position, {}, event.position, TouchPhase::Began});
            changedPointers_.push_back(id);
            if (id == 0) {
                mousePosition_ = event.position;
                mouseDown_ = true;
            }
            notify(PointerEvent::Kind::Down, {});
            return true;
        }
        case InputEvent::Type::PointerMove: {
            if (id == 0) mousePosition_ = event.position;
            if (!held) {  // hovering: the interface sees it for enter and exit
                if (id == 0) notify(PointerEvent::Kind::Move, {});
                return true;
            }
            const Vec2 delta = event.position - touch->position;
            if (delta == Vec2{}) return true;
            // The touch sums the frame's movement while the interface gets single steps: x going
            // 10, 13, 18 gives steps of 3 and 5 but a deltaPosition of 8.
            touch->deltaPosition += delta;
            touch->position = event.position;
            // A touch that began this frame keeps Began even when it moves, so the press is not
            // hidden from code polling the phase.
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            notify(PointerEvent::Kind::Move, delta);
            return true;
        }
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel: {
            if (!held) return !touch;  // not pressed: ignored; ended this frame: wait
            if (changed && touch->phase == TouchPhase::Began) return false;  // began this frame
            const bool cancel = event.type == InputEvent::Type::PointerCancel;
            // InputEvent::Cancel carries a zero position, so the touch's last position is used;
            // otherwise it would jump to the screen origin.
            const Vec2 position = cancel ? touch->position : event.position;
            const Vec2 delta = position - touch->position;
            touch->deltaPosition += delta;
            touch->position = position;
            touch->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            changedPointers_.push_back(id);
            if (id == 0) {
                mousePosition_ = position;
                mouseUp_ = true;
            }
            if (ui) {
                ui->HandlePointerEvent(
                    {cancel ? PointerEvent::Kind::Cancel : PointerEvent::Kind::Up, id, position,
                     delta, 0.0f});
            }
            return true;
        }
        default:
            return true;
    }
}

bool InputSystem::ApplyKey(const InputEvent& event) {
    // Neither value is a real key, and Index would map Count to the slot of None.
    if (event.key == Key::None || event.key == Key::Count) return true;
    KeyState& k = keys_[Index(event.key)];
    if (event.type == InputEvent::Type::KeyDown) {
        if (k.held) return true;  // auto-repeat or a duplicate
        if (k.up) return false;   // released this frame: press again next frame
        k.held = k.down = true;
        anyKeyDown_ = true;
    } else {
        if (!k.held) return true;
        if (k.down) return false;  // pressed this frame: release next frame
        k.held = false;
        k.up = true;
    }
    return true;
}

// Does not wait for the next frame as single releases do: a key pressed earlier in this same frame
// reports both down and up, and a touch goes straight from Began to Canceled.
void InputSystem::CancelEverything(PointerInterface* ui) {
    for (Touch& t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Canceled;
        changedPointers_.push_back(t.fingerId);
        if (t.fingerId == 0) mouseUp_ = true;
        if (ui)
            ui->HandlePointerEvent({PointerEvent::Kind::Cancel, t.fingerId, t.position, {}, 0.0f});
    }
    for (KeyState& k : keys_) {
        if (!k.held) continue;
        k.held = false;
        k.up = true;
    }
}

}  // namespace engine
