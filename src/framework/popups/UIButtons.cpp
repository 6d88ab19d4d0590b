/*
 * Wires buttons to their actions and carries those actions out. Hook subscribes a listener to the
 * button's onClick, the listener calls the virtual Button_OnClick, and the subclass then creates a
 * popup or checks and opens an address. OnDestroy takes the subscription back with the listener id
 * that Hook kept.
 */
#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/popups/UIButtonBase.h"
#include "framework/popups/UIButtonOpenPopup.h"
#include "framework/popups/UIButtonOpenURL.h"
#include "framework/popups/UIPopupHelper.h"

// The framework's button behaviours.

namespace framework {

void UIButtonBase::Hook() {
    if (hooked_) return;
    if (!_button) _button = gameObject().GetComponent<engine::Button>();
    if (!_button) _button = gameObject().GetComponentInChildren<engine::Button>(true);
    engine::Button* b = _button.Get();
    if (!b) return;
    // The listener holds a handle, not a raw pointer, so a click that arrives after this component
    // is gone does nothing.
    engine::Handle<UIButtonBase> self = this;
    listenerId_ = b->onClick.AddListener([self] {
        if (UIButtonBase* base = self.Get()) base->Button_OnClick();
    });
    hooked_ = b;
}

void UIButtonBase::OnDestroy() {
    if (engine::Button* b = hooked_.Get()) b->onClick.RemoveListener(listenerId_);
    hooked_.Reset();
}

UIPopupBehaviour* UIButtonOpenPopup::SpawnPopup() {
    UIPopupBehaviour* popup = UIPopupHelper::Create(_popup);
    // Both callbacks also run when Create returned null, so they must accept a null popup.
    if (eventSpawnPopup) eventSpawnPopup(popup);
    HandleSpawnPopup(popup);
    return popup;
}

bool UIButtonOpenURL::IsOpenableURL(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme || url.size() > 2048) return false;
    // The cast makes bytes from 0x80 up compare as 128 to 255; as negative values of a signed char
    // they would count as below 0x20 and be refused.
    for (const char ch : url)
        if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f) return false;
    return true;
}

void UIButtonOpenURL::Button_OnClick() {
    if (!IsOpenableURL(_strURL)) {
        spdlog::warn("UIButtonOpenURL: refused to open \"{}\": not an http(s) address", _strURL);
        return;
    }
    if (engine::Engine::Get().application().isHeadless()) {
        spdlog::info("UIButtonOpenURL: open {}", _strURL);
        return;
    }
    if (SDL_OpenURL(_strURL.c_str()) != 0)
        spdlog::warn("UIButtonOpenURL: cannot open {}: {}", _strURL, SDL_GetError());
}

}  // namespace framework
