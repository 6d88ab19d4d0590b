/*
 * Drives a popup from creation to destruction through one timeline and one per-engine stack. Awake
 * puts the popup on the stack and switches off the one below; StartOpening builds the timeline,
 * whose end fires `_onShow` and whose start, reached by playing back, destroys the object. Closing
 * therefore only runs that timeline backwards, and OnDestroy does the final unstacking and reports
 * `_onClosed`.
 */
#include "framework/popups/UIPopupBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "framework/popups/UIPopupTransition.h"

namespace framework {
namespace {

/// Open popups, topmost last; one stack per running engine.
struct PopupStack {
    std::vector<engine::Handle<UIPopupBehaviour>> popups;
};

// Null once no engine is running, so callers must check before using the stack.
std::vector<engine::Handle<UIPopupBehaviour>>* Stack() {
    if (!engine::Engine::HasInstance()) return nullptr;
    return &engine::Engine::Get().Extension<PopupStack>().popups;
}

}  // namespace

int UIPopupBehaviour::popupCount() {
    const auto* stack = Stack();
    return stack ? static_cast<int>(stack->size()) : 0;
}

void UIPopupBehaviour::Awake() {
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
    _canvasGroup->SetInteractable(false);
    Enable();
    // The old top is disabled before this popup is added, while `back()` still refers to it. Its
    // handle may already be empty.
    if (auto* stack = Stack()) {
        if (!stack->empty())
            if (UIPopupBehaviour* top = stack->back().Get()) top->Disable();
        stack->emplace_back(this);
    }
}

void UIPopupBehaviour::Start() {
    StartOpening();
}

void UIPopupBehaviour::StartOpening() {
    // Start calls this too, so a popup already opened at creation must not rebuild its timeline.
    if (opened_) return;
    opened_ = true;
    OnOpening();

    const bool animated = _openDuration > 0.0f && _closeDuration > 0.0f;
    std::vector<PopupAnimation::Track> tracks;
    // Without tracks the timeline is 1 second long, so a speed of 1 / duration makes it last that
    // duration: 0.25 s gives speed 4.
    float length = 1.0f;  // the blank span
    if (animated) {
        length = 0.0f;
        for (const auto& c : gameObject().components()) {
            auto* transition = dynamic_cast<UIPopupTransition*>(c.get());
            if (!transition || !transition->enabled()) continue;
            tracks.push_back(transition->ConstructTransition(*this));
            length = std::max(length, tracks.back().duration);
        }
    }
    _sequence.Reset(std::move(tracks), length);
    engine::Handle<UIPopupBehaviour> self = this;
    _sequence.onComplete = [self] {
        if (UIPopupBehaviour* p = self.Get()) {
            p->Enable();
            p->_onShow.Invoke();
        }
    };
    _sequence.onRewind = [self] {
        if (UIPopupBehaviour* p = self.Get()) engine::GameObject::Destroy(&p->gameObject());
    };

    if (animated)
        _sequence.PlayForward(1.0f, this);
    else if (_openDuration <= 0.0f)
        _sequence.Complete();
    else
        _sequence.PlayForward(1.0f / _openDuration, this);
}

void UIPopupBehaviour::Update() {
    auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
    if (!input || !input->backPressed()) return;
    if (_canvasGroup && _canvasGroup->interactable() && _allowClose) Close();
}

void UIPopupBehaviour::Close() {
    if (_allowClose) RequestClose();
}

void UIPopupBehaviour::ForceClose() {
    RequestClose();
}

bool UIPopupBehaviour::RequestClose() {
    if (_sequence.IsPlaying() || closing_ || gameObject().isDestroying()) return false;
    // Set before `_onClose` runs, so a listener that asks to close again is refused.
    closing_ = true;
    Disable();
    _onClose.Invoke();
    // The timeline was built at opening speed, so the ratio rescales it: opening 0.2 s and closing
    // 0.4 s give speed 0.5, and a 0.2 s timeline plays back in 0.4 s.
    if (_openDuration > 0.0f && _closeDuration > 0.0f)
        _sequence.PlayBackwards(_openDuration / _closeDuration, this);
    else if (_closeDuration <= 0.0f)
        _sequence.Rewind();
    else
        _sequence.PlayBackwards(1.0f / _closeDuration, this);
    return true;
}

void UIPopupBehaviour::OnDestroy() {
    Disable();
    if (auto* stack = Stack()) {
        // Its own entry, wherever it stands: a popup destroyed under another one leaves the top
        // as it is. Entries of popups that died without this hook (a dropped scene) go too.
        const bool wasTop = !stack->empty() && stack->back().Get() == this;
        std::erase_if(*stack, [this](const engine::Handle<UIPopupBehaviour>& entry) {
            const UIPopupBehaviour* p = entry.Get();
            return !p || p == this;
        });
        if (wasTop && !stack->empty())
            if (UIPopupBehaviour* top = stack->back().Get()) top->Enable();
    }
    // Kill calls neither callback, so `onRewind` cannot request a second destroy.
    _sequence.Kill();
    _onClosed.Invoke();
}

void UIPopupBehaviour::Enable() {
    SetEnabled(true);
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetInteractable(true);
}

void UIPopupBehaviour::Disable() {
    SetEnabled(false);
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetInteractable(false);
}

}  // namespace framework
