#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "framework/singletons/MonoCached.h"
#include "framework/singletons/Prefab.h"

namespace framework {

/// The toast that shows short notices ("宝石不足", "稍后再试"...) over every screen and fades
/// away by itself. Any code shows one with `UINotificationText::Push(message)`.
///
/// One toast slot: every message reuses the same toast, replacing the text of one still on
/// screen and restarting its animation. The toast sits under the popup root (UIPopupHelper), as
/// its last child so that it draws above every popup; it belongs to that root's scene, and the
/// next Push after a scene change makes a new one. The animation scales it in, fades it in and
/// raises it to `_anchorY` of its parent's height, then after `_fadeOutDelay` fades it out and
/// hides it; it runs on real time, so notices also show while the game is paused. Each notice is
/// also written to the log. One slot per running engine.
class UINotificationText : public MonoCached {
public:
    // --- authored look (seconds, eases, fraction of the parent's height) -----------------
    engine::Handle<engine::Text> _txtMain;
    float _fadeInDuration = 0.2f;
    float _scaleDuration = 0.25f;
    engine::Ease _scaleEase = engine::Ease::OutBack;
    float _anchorY = 0.1f;
    float _moveDuration = 0.4f;
    engine::Ease _moveEase = engine::Ease::OutQuad;
    float _fadeOutDelay = 1.0f;
    float _fadeOutDuration = 0.3f;

    /// Shows `msg` on the toast of the current engine, making the toast when needed.
    static void Push(const std::string& msg);
    /// The template toasts are made from (its root or a child carries a UINotificationText);
    /// a plain built-in toast is used until one is set. Per running engine.
    static void SetTemplate(Prefab toastTemplate);
    /// The toast in the slot, or null.
    static UINotificationText* current();

    /// Shows `msg` on this toast and (re)starts its animation.
    void Show(const std::string& msg);
    bool isAnimating() const { return _sequence.IsActive(); }

protected:
    void OnDestroy() override { _sequence.Kill(); }

private:
    static Prefab BuiltInTemplate();

    engine::Sequence _sequence;
    engine::Vec2 startPosition_{};
    bool shownOnce_ = false;
};

}  // namespace framework
