#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class PointerInterface;

/// This frame's touches, keys and mouse wheel, for game code to poll: what was pressed,
/// held and released this frame, with the first touch standing for the mouse.
///
/// Raw events are queued with PushEvent, by the platform's event pump and by scripts alike, and
/// applied at the start of the next frame (OnFrameBegin). Each pointer and each key changes at
/// most once per frame: an event that would change one a second time (a release in the frame its
/// press began, a press in the frame it was released) stays queued, with everything after it,
/// for the following frame, so a tap pushed as down+up is seen as Began on one frame and Ended
/// on the next, and no press is lost. Pointer events are also handed, in arrival order, to the
/// interface (a PointerInterface system) so that widgets take their clicks.
///
/// The mouse is the first touch (pointer 0) while its left button is held.
class InputSystem : public EngineSystem {
public:
    /// Events kept waiting at most; more are dropped with a warning.
    static constexpr size_t kMaxQueuedEvents = 4096;

    void PushEvent(const InputEvent& event);
    /// Queues a press and a release at `position` (seen on two consecutive frames).
    void PushTap(Vec2 position, int pointerId = 0);
    /// Queues a key press and release (seen on two consecutive frames).
    void PushKeyPress(Key key);
    size_t pendingEventCount() const { return queue_.size(); }

    // --- touches ---------------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The index-th touch of this frame, 0 <= index < touchCount() (throws std::out_of_range).
    const Touch& GetTouch(int index) const;
    /// The touch with this finger id, or null.
    const Touch* FindTouch(int fingerId) const;

    // --- mouse -----------------------------------------------------------------------------
    /// Last known mouse (or pointer 0) position, held or not.
    Vec2 mousePosition() const { return mousePosition_; }
    /// Left button: held / pressed this frame / released this frame (pointer 0).
    bool GetMouseButton() const;
    bool GetMouseButtonDown() const;
    bool GetMouseButtonUp() const;
    /// Wheel notches this frame, positive = away from the user (scroll up).
    float mouseScrollDelta() const { return scroll_; }

    // --- keys ------------------------------------------------------------------------------
    /// Held this frame.
    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    /// Pressed this frame.
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    /// Released this frame.
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    bool anyKeyDown() const { return anyKeyDown_; }
    /// The back key (Escape) was pressed this frame.
    bool backPressed() const { return GetKeyDown(kBackKey); }

    // --- interface -------------------------------------------------------------------------
    /// Whether an interface element lies under the pointer (its touch this frame, or the mouse
    /// position for pointer 0). False when no interface system runs.
    bool IsPointerOverUI(int pointerId = 0) const;
    bool IsPointerOverUI(Vec2 screenPosition) const;

    void OnFrameBegin() override;

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static size_t Index(Key key) {
        const auto i = static_cast<size_t>(key);
        return i < static_cast<size_t>(Key::Count) ? i : 0;
    }

    void BeginFrame();
    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& event, PointerInterface* ui);
    bool ApplyPointer(const InputEvent& event, PointerInterface* ui);
    bool ApplyKey(const InputEvent& event);
    void CancelEverything(PointerInterface* ui);
    Touch* FindTouchMutable(int fingerId);
    static PointerInterface* FindInterface();

    std::deque<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<int> changedPointers_;  // pointer ids whose phase changed this frame
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    Vec2 mousePosition_{};
    float scroll_ = 0.0f;
    bool anyKeyDown_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    bool droppedWarned_ = false;
};

}  // namespace engine
