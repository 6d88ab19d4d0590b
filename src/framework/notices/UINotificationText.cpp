/*
 * Shows short messages on one reusable toast per engine. Push logs the message, takes the slot in
 * ToastPool, fills it if it is empty, moves the toast last under the popup root and hands the text
 * to Show, which restarts the animation. Completion only deactivates the object, so the next Push
 * can use it again. Without a running engine, or during its teardown, Push stops after logging,
 * SetTemplate drops its argument and current returns null.
 */
#include "framework/notices/UINotificationText.h"

#include <spdlog/spdlog.h>

#include <array>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/popups/UIPopupHelper.h"

namespace framework {
namespace {

/// The toast slots of one engine: room for one toast, and the slot to use next.
struct ToastPool {
    std::array<engine::Handle<UINotificationText>, 1> _pool;
    size_t _poolIndex = 0;
    Prefab toastTemplate;
};

ToastPool* Pool() {
    if (!engine::Engine::HasInstance() || engine::Engine::Get().tearingDown()) return nullptr;
    return &engine::Engine::Get().Extension<ToastPool>();
}

// Gives null when the template throws a std::exception, yields no object or carries no
// UINotificationText. In the last case the copy is destroyed, so it does not stay behind under the
// parent.
UINotificationText* MakeToast(const Prefab& toastTemplate, engine::GameObject* parent) {
    try {
        engine::GameObject* copy = toastTemplate.Instantiate(parent);
        if (!copy) return nullptr;
        if (auto* toast = copy->GetComponentInChildren<UINotificationText>(true)) return toast;
        engine::GameObject::Destroy(copy);
    } catch (const std::exception& e) {
        spdlog::error("UINotificationText: toast template failed: {}", e.what());
    }
    return nullptr;
}

}  // namespace

void UINotificationText::SetTemplate(Prefab toastTemplate) {
    if (ToastPool* pool = Pool()) pool->toastTemplate = std::move(toastTemplate);
}

UINotificationText* UINotificationText::current() {
    ToastPool* pool = Pool();
    // Push leaves the index one past the slot it used: after a message it is 1, and 1 % 1 reads
    // slot 0.
    return pool ? pool->_pool[pool->_poolIndex % pool->_pool.size()].Get() : nullptr;
}

void UINotificationText::Push(const std::string& msg) {
    spdlog::info("Notice: {}", msg);
    ToastPool* pool = Pool();
    if (!pool) return;
    if (pool->_poolIndex >= pool->_pool.size()) pool->_poolIndex = 0;
    engine::Transform* root = UIPopupHelper::popupRoot();
    engine::GameObject* rootObject = root ? &root->gameObject() : nullptr;

    auto& slot = pool->_pool[pool->_poolIndex];
    // A toast on its way out may still be reachable through its handle, so it is replaced just
    // like an empty slot.
    if (!slot || slot->gameObject().isDestroying()) {
        // The conditional yields a temporary Prefab, which the const reference keeps alive until
        // the block ends.
        const Prefab& t = pool->toastTemplate.valid() ? pool->toastTemplate : BuiltInTemplate();
        slot = MakeToast(t, rootObject);
    }
    UINotificationText* toast = slot.Get();
    if (!toast) {
        spdlog::error("UINotificationText: no toast to show \"{}\"", msg);
        return;
    }
    engine::GameObject& object = toast->gameObject();
    if (rootObject && object.parentObject() != rootObject)
        object.SetParent(rootObject, /*worldPositionStays=*/false);
    object.transform().SetAsLastSibling();
    object.SetActive(true);
    toast->Show(msg);
    // Reached only when a toast was shown, so a Push that failed to make one tries the same slot
    // next time.
    ++pool->_poolIndex;
}

void UINotificationText::Show(const std::string& msg) {
    if (engine::Text* text = _txtMain.Get()) text->SetText(msg);
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    if (!shownOnce_) {
        // Read once only: a finished run leaves the toast at its raised position, which a second
        // reading would take for the start.
        startPosition_ = rect ? rect->anchoredPosition() : engine::Vec2{};
        shownOnce_ = true;
    }

    // Back to the starting pose, then play from the start.
    _sequence.Kill();
    // The old sequence is killed before this reset, otherwise an interrupted run could write its
    // own values over the pose.
    if (rect) rect->SetAnchoredPosition(startPosition_);
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    group->SetAlpha(0.0f);

    const engine::GameObject* parent = gameObject().parentObject();
    const float parentHeight =
        parent ? engine::RectTransform::PlacementOf(*parent).local.height : 0.0f;
    // An absolute y, not an offset from the start: a parent 1920 high with _anchorY 0.1 gives 192.
    // Without a parent the height counts as 0, and so does the target.
    const engine::Vec2 risen{startPosition_.x, parentHeight * _anchorY};
    // The callbacks hold handles, not raw pointers, so they do nothing once the component is gone.
    engine::Handle<engine::CanvasGroup> g = group;
    engine::Handle<engine::RectTransform> r = rect;
    auto getAlpha = [g] { return g ? g->alpha() : 0.0f; };
    auto setAlpha = [g](float a) {
        if (g) g->SetAlpha(a);
    };

    _sequence = engine::Tween::Sequence();
    _sequence
        .Append(engine::Tween::Scale(transform(), engine::Vec3{1.0f, 1.0f, 1.0f}, _scaleDuration)
                    .SetEase(_scaleEase))
        .Join(engine::Tween::Fade(getAlpha, setAlpha, 1.0f, _fadeInDuration))
        .Join(engine::Tween::To([r] { return r ? r->anchoredPosition() : engine::Vec2{}; },
                                [r](engine::Vec2 p) {
                                    if (r) r->SetAnchoredPosition(p);
                                },
                                risen, _moveDuration)
                  .SetEase(_moveEase))
        .AppendInterval(_fadeOutDelay)
        .Append(engine::Tween::Fade(getAlpha, setAlpha, 0.0f, _fadeOutDuration));
    engine::Handle<engine::GameObject> self = &gameObject();
    _sequence.SetUpdate(/*realTime=*/true).SetTarget(this).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

Prefab UINotificationText::BuiltInTemplate() {
    static const Prefab builtIn(
        "UINotificationText", [](engine::GameObject* parent) -> engine::GameObject& {
            auto& root = engine::GameObject::Create("UINotificationText", parent);
            root.AddComponent<engine::RectTransform>(engine::Vec2{0.5f, 0.5f},
                                                     engine::Vec2{0.5f, 0.5f}, engine::Vec2{},
                                                     engine::Vec2{560.0f, 96.0f});
            root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
            auto& toast = root.AddComponent<UINotificationText>();
            // The panel is created before the label so that, as the earlier sibling, it is drawn
            // behind the text.
            auto& panel = engine::UIFactory::CreateImage(root, "Panel", {}, {560.0f, 96.0f},
                                                         {0.0f, 0.0f, 0.0f, 0.75f});
            panel.GetComponent<engine::Image>()->SetRaycastTarget(false);
            auto& label =
                engine::UIFactory::CreateText(root, "TxtMain", "", 36, {}, {520.0f, 80.0f});
            // Show writes through this handle; left unset, the toast would animate without its
            // message.
            toast._txtMain = label.GetComponent<engine::Text>();
            return root;
        });
    return builtIn;
}

}  // namespace framework
