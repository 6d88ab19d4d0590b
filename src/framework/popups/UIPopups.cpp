/*
 * Turns a template into an open popup under a shared root and fills in the two ready-made kinds.
 * Create copies the template, puts the copy in front and calls StartOpening before it returns;
 * CreateConfirm and CreateMessage then set the texts through Construct. A confirm popup's buttons
 * only record the answer and request the close, while the callback waits for OnDestroy.
 */
#include <spdlog/spdlog.h>

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "framework/popups/UIPopupConfirm.h"
#include "framework/popups/UIPopupHelper.h"
#include "framework/popups/UIPopupMessage.h"

// UIPopupHelper and the two ready-made popups.

namespace framework {
namespace {
// The remembered popup root, stored as an engine extension so that each engine has its own.
struct RootSlot {
    engine::Handle<engine::GameObject> root;
};
}  // namespace

engine::Transform* UIPopupHelper::popupRoot() {
    if (!engine::Engine::HasInstance()) return nullptr;
    engine::Engine& eng = engine::Engine::Get();
    auto& slot = eng.Extension<RootSlot>();
    engine::GameObject* root = slot.root.Get();
    // An object marked for destruction may still be reached through its handle; without the second
    // test new popups would be parented to something about to vanish.
    if (!root || root->isDestroying()) {
        root = nullptr;
        for (engine::Canvas* canvas : eng.FindObjectsOfType<engine::Canvas>()) {
            if (!canvas->gameObject().isDestroying()) {
                root = &canvas->gameObject();
                break;
            }
        }
        // With no canvas found this stores null, so the next call searches again.
        slot.root = root;
    }
    return root ? &root->transform() : nullptr;
}

void UIPopupHelper::SetPopupRoot(engine::Transform* root) {
    if (engine::Engine::HasInstance())
        engine::Engine::Get().Extension<RootSlot>().root = root ? &root->gameObject() : nullptr;
}

UIPopupBehaviour* UIPopupHelper::Create(const Prefab& popupTemplate) {
    engine::Transform* root = popupRoot();
    engine::GameObject* copy = nullptr;
    try {
        copy = popupTemplate.Instantiate(root ? &root->gameObject() : nullptr);
    } catch (const std::exception& e) {
        spdlog::error("UIPopupHelper: popup template \"{}\" failed: {}", popupTemplate.name(),
                      e.what());
        return nullptr;
    }
    if (!copy) {
        spdlog::error("UIPopupHelper: empty popup template \"{}\"", popupTemplate.name());
        return nullptr;
    }
    // Has to come before StartOpening, because the background transition reads the popup's sibling
    // index there.
    copy->transform().SetAsLastSibling();
    auto* popup = copy->GetComponent<UIPopupBehaviour>();
    if (!popup) {
        spdlog::error("UIPopupHelper: template \"{}\" has no UIPopupBehaviour",
                      popupTemplate.name());
        engine::GameObject::Destroy(copy);
        return nullptr;
    }
    popup->StartOpening();
    return popup;
}

UIPopupConfirm* UIPopupHelper::CreateConfirm(const Prefab& popupTemplate, const std::string& header,
                                             const std::string& content,
                                             std::function<void(bool)> onConfirm) {
    UIPopupConfirm* popup = Create<UIPopupConfirm>(popupTemplate);
    // Runs after OnOpening, so that hook cannot rely on the texts or the callback. When no popup
    // came back, `onConfirm` is dropped without being called.
    if (popup) popup->Construct(header, content, std::move(onConfirm));
    return popup;
}

UIPopupMessage* UIPopupHelper::CreateMessage(const Prefab& popupTemplate, const std::string& msg) {
    UIPopupMessage* popup = Create<UIPopupMessage>(popupTemplate);
    if (popup) popup->Construct(msg);
    return popup;
}

void UIPopupConfirm::Construct(const std::string& header, const std::string& content,
                               std::function<void(bool)> onConfirm) {
    if (engine::Text* t = _txtHeader.Get()) t->SetText(header);
    if (engine::Text* t = _txtContent.Get()) t->SetText(content);
    _onConfirm = std::move(onConfirm);
}

void UIPopupConfirm::OnOpening() {
    engine::Handle<UIPopupConfirm> self = this;
    if (engine::Button* no = _btnNo.Get())
        no->onClick.AddListener([self] {
            if (UIPopupConfirm* p = self.Get()) p->RequestClose();
        });
    if (engine::Button* yes = _btnYes.Get())
        yes->onClick.AddListener([self] {
            UIPopupConfirm* p = self.Get();
            // These are the tests RequestClose makes. Without them, a Yes tapped while the closing
            // started by No still runs would turn the answer to true.
            if (!p || p->isAnimating() || p->isClosing() || p->gameObject().isDestroying())
                return;  // a tap the popup ignores confirms nothing
            p->_confirmed = true;
            p->RequestClose();
        });
}

void UIPopupConfirm::OnDestroy() {
    // The base goes first so that the stack is settled when the callback runs; a popup opened by
    // the callback is then pushed above the new top.
    UIPopupBehaviour::OnDestroy();
    if (_onConfirm) {
        const auto callback = std::move(_onConfirm);
        // A moved-from std::function is left in an unspecified state, so the member is emptied
        // explicitly and the answer is reported at most once.
        _onConfirm = nullptr;
        callback(_confirmed);
    }
}

}  // namespace framework
