/*
 * Builds the tracks that make up a popup's opening. Each ConstructTransition is called from
 * StartOpening, takes its duration as a share of the popup's opening time and returns a function
 * that poses its target for a given second. These functions keep no progress of their own, so the
 * same track also serves for closing, when time runs backwards. They hold copied settings and
 * handles: later edits to the fields do not reach a built track, and a destroyed target is
 * skipped.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/UIPopupBehaviour.h"
#include "framework/popups/UIPopupTransitionBackground.h"
#include "framework/popups/UIPopupTransitionFade.h"
#include "framework/popups/UIPopupTransitionMove.h"
#include "framework/popups/UIPopupTransitionScale.h"

// The four transitions of a popup's opening animation.

namespace framework {
namespace {

/// Share of the way (eased) at `seconds` into a track of `duration` seconds.
float Progress(engine::Ease ease, float seconds, float duration) {
    // A zero or negative duration counts as finished, which also avoids dividing by zero; times
    // past the end stay at 1. Second 0.05 of a 0.1 second track gives 0.5.
    const float t = duration > 0.0f ? std::clamp(seconds / duration, 0.0f, 1.0f) : 1.0f;
    return engine::EvaluateEase(ease, t);
}

}  // namespace

PopupAnimation::Track UIPopupTransitionFade::ConstructTransition(UIPopupBehaviour& popup) {
    const float duration = popup.openDuration() * _durationRatio;
    // The popup's Awake must have run by now, since it finds or adds the canvas group used here.
    engine::Handle<engine::CanvasGroup> group = popup.canvasGroup();
    return {duration, [group, duration](float s) {
                if (engine::CanvasGroup* g = group.Get())
                    g->SetAlpha(Progress(engine::Ease::OutQuad, s, duration));
            }};
}

PopupAnimation::Track UIPopupTransitionMove::ConstructTransition(UIPopupBehaviour& popup) {
    const float duration = popup.openDuration() * _durationRatio;
    if (!_target) _target = gameObject().GetComponent<engine::RectTransform>();
    engine::Handle<engine::RectTransform> target = _target;
    const engine::Vec2 from = _startPos, to = _endPos;
    const engine::Ease ease = _ease;
    return {
        duration, [target, from, to, ease, duration](float s) {
            if (engine::RectTransform* r = target.Get())
                r->SetAnchoredPosition(engine::Vec2::Lerp(from, to, Progress(ease, s, duration)));
        }};
}

PopupAnimation::Track UIPopupTransitionScale::ConstructTransition(UIPopupBehaviour& popup) {
    const float duration = popup.openDuration() * _scaleDurationRatio;
    if (!_target) _target = &popup.gameObject();
    engine::Handle<engine::GameObject> target = _target;
    const float from = _startScale;
    const engine::Ease ease = _ease;
    return {duration, [target, from, ease, duration](float s) {
                if (engine::GameObject* o = target.Get()) {
                    // With `_startScale` 0.3, progress 0.5 gives 0.3 + 0.7 × 0.5 = 0.65. The
                    // default OutBack ease goes past 1 before it settles, so the target briefly
                    // grows beyond full size.
                    const float k = from + (1.0f - from) * Progress(ease, s, duration);
                    const engine::Vec3 scale = o->transform().localScale();
                    o->transform().SetLocalScale({k, k, scale.z});
                }
            }};
}

PopupAnimation::Track UIPopupTransitionBackground::ConstructTransition(UIPopupBehaviour& popup) {
    _popup = &popup;
    engine::GameObject& popupObject = popup.gameObject();
    // Made as a sibling, not a child, so that the popup's own scale, move and fade leave the
    // background alone.
    auto& bg = engine::GameObject::Create("BG", popupObject.parentObject());
    bg.AddComponent<engine::RectTransform>(
        engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.5f, 0.5f}, engine::Vec2{},
        engine::Vec2{2.0f * engine::Screen::kWidth, 2.0f * engine::Screen::kHeight});
    // Taking over the popup's index pushes the popup one place up: with the popup at 2, the
    // background ends at 2 and the popup at 3, in front of it.
    bg.transform().SetSiblingIndex(popupObject.transform().GetSiblingIndex());
    auto& image = bg.AddComponent<engine::Image>(_color.WithAlpha(0.0f));
    auto& button = bg.AddComponent<engine::Button>();
    button.SetColors({engine::Color::White(), engine::Color::White(), engine::Color::White()});
    _objBG = &bg;

    engine::Handle<UIPopupTransitionBackground> self = this;
    button.onClick.AddListener([self] {
        UIPopupTransitionBackground* t = self.Get();
        UIPopupBehaviour* p = t ? t->_popup.Get() : nullptr;
        // Both flags are read at the tap, so changes made while the popup is open count.
        if (p && t->_closeOnClick && p->allowClose()) p->Close();
    });
    // Being a sibling, the background does not go down with the popup's object and needs its own
    // Destroy.
    popup.onClosed().AddListener([self] {
        if (UIPopupTransitionBackground* t = self.Get())
            engine::GameObject::Destroy(t->_objBG.Get());
    });

    const float duration = popup.openDuration() * _durationRatio;
    const engine::Color color = _color;
    engine::Handle<engine::Image> img = &image;
    return {
        duration, [img, color, duration](float s) {
            // The alpha of `_color` is the final value: 0.6 at half the time gives 0.3.
            if (engine::Image* i = img.Get())
                i->SetColor(color.WithAlpha(color.a * Progress(engine::Ease::Linear, s, duration)));
        }};
}

}  // namespace framework
