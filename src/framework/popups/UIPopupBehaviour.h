#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Signal.h"
#include "framework/popups/PopupAnimation.h"
#include "framework/singletons/MonoCached.h"

namespace framework {

/// A panel shown over the current screen: animated in, kept on a stack so that only the topmost
/// popup takes input, closed by its own buttons, a tap on its dimmed background or the back key,
/// animated out and destroyed. Make popups with UIPopupHelper::Create.
///
/// Life of a popup: opening (input on, animation forwards) -> shown (`onShow` ran) -> closing
/// (input off, animation backwards; `onClose` ran) -> destroyed (`onClosed` ran). When one is
/// created the popup below it is disabled (component and canvas-group input); when one is
/// destroyed it takes its own entry off the stack, and when that entry was the top the popup
/// now on top is enabled again (a popup destroyed below another leaves the top alone). A close
/// request while the animation moves is ignored, not queued.
///
/// The opening animation runs on real time (popups work while the game is paused). With both
/// durations > 0 it is made of the transition components on the object (UIPopupTransition...),
/// running together; otherwise it is a blank span: with `_openDuration` <= 0 the popup is shown
/// at once, and with `_closeDuration` <= 0 it disappears the moment it is closed.
///
/// The stack is kept per running engine.
class UIPopupBehaviour : public MonoCached {
public:
    // --- authored (set by the template, before the popup opens) --------------------------
    float _openDuration = 0.2f;   ///< seconds
    float _closeDuration = 0.2f;  ///< seconds
    bool _allowClose = true;

    float openDuration() const { return _openDuration; }
    float closeDuration() const { return _closeDuration; }
    bool allowClose() const { return _allowClose; }
    void SetAllowClose(bool allow) { _allowClose = allow; }
    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }
    /// Run when the opening animation has finished.
    engine::Signal<>& onShow() { return _onShow; }
    /// Run when closing starts.
    engine::Signal<>& onClose() { return _onClose; }
    /// Run when the popup has been destroyed.
    engine::Signal<>& onClosed() { return _onClosed; }
    /// Open popups (created and not yet destroyed) of the current engine.
    static int popupCount();

    /// Closes the popup if the user may close it (`allowClose`).
    void Close();
    /// Closes the popup whatever `allowClose` says.
    void ForceClose();

    /// Builds the opening animation and starts it; done once. UIPopupHelper::Create calls it right
    /// after making the copy; a popup placed in a scene by other means starts on its first frame.
    void StartOpening();
    /// The animation is moving (opening or closing).
    bool isAnimating() const { return _sequence.IsPlaying(); }
    /// The closing has begun.
    bool isClosing() const { return closing_; }
    const PopupAnimation& sequence() const { return _sequence; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// For subclasses: runs once inside StartOpening, before the animation starts (wire buttons).
    virtual void OnOpening() {}
    /// The closing path of every close request; false when the request was ignored.
    bool RequestClose();

private:
    void Enable();
    void Disable();

    engine::Signal<> _onShow;
    engine::Signal<> _onClose;
    engine::Signal<> _onClosed;
    PopupAnimation _sequence;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    bool opened_ = false;
    bool closing_ = false;
};

}  // namespace framework
