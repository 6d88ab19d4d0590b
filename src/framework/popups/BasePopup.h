#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupAdvancedConfig.h"
#include "framework/singletons/SingletonPrefab.h"

namespace framework::common {

/// The older popup base: a single instance (SingletonPrefab) that is shown with a list of key
/// and value pairs, scales its `body` in when shown and out when closed, and destroys its
/// object once closed. Nothing in the game derives from it. The scale animations run on real
/// time, so the popup also works while the game is paused.
template <typename T>
class BasePopup : public SingletonPrefab<T> {
public:
    using Data = std::vector<std::pair<std::string, std::any>>;

    PopupAdvancedConfig advancedConfig;
    engine::Handle<engine::GameObject> body;  ///< the panel that scales; optional

    /// Shows the popup with `datas` (a repeated key throws std::invalid_argument).
    void Show(const Data& datas) {
        std::map<std::string, std::any> fresh;
        for (const auto& [key, value] : datas)
            if (!fresh.emplace(key, value).second)
                throw std::invalid_argument("BasePopup: key \"" + key + "\" given twice");
        dataDic = std::move(fresh);
        if (engine::GameObject* b = body.Get()) b->SetActive(true);
        this->gameObject().SetActive(true);
        tweenerClose.Kill();
        closing = false;
        PopupShowBegin();
        if (closing) return;
        if (auto* rect = this->gameObject().template GetComponent<engine::RectTransform>())
            rect->SetStretch(0, 0, 0, 0);
        engine::GameObject* b = body.Get();
        if (b && advancedConfig.animScaleWhenShow) {
            b->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
            engine::Handle<BasePopup> self = this;
            engine::Tween::Scale(b->transform(), engine::Vec3{1.0f, 1.0f, 1.0f},
                                 advancedConfig.timeAnimScaleShow)
                .SetUpdate(true)
                .OnComplete([self] {
                    if (BasePopup* p = self.Get()) p->PopupShowComplete();
                });
        } else {
            PopupShowComplete();
        }
    }

    /// Scales the body out (when configured) and then destroys the popup's object.
    void Close() {
        closing = true;
        engine::GameObject* b = body.Get();
        if (b && advancedConfig.animScaleWhenClose) {
            engine::Handle<engine::GameObject> self = &this->gameObject();
            tweenerClose = engine::Tween::Scale(b->transform(), engine::Vec3{0.0f, 0.0f, 1.0f},
                                                advancedConfig.timeAnimScaleClose)
                               .SetUpdate(true)
                               .OnComplete([self] { engine::GameObject::Destroy(self.Get()); });
        } else {
            engine::GameObject::Destroy(&this->gameObject());
        }
    }

    /// The value stored under `key` when it holds a V, else `def`.
    template <typename V>
    V GetData(const std::string& key, V def) const {
        const auto it = dataDic.find(key);
        if (it == dataDic.end()) return def;
        if (const V* v = std::any_cast<V>(&it->second)) return *v;
        return def;
    }

    bool isClosing() const { return closing; }

protected:
    virtual void PopupShowBegin() {}
    virtual void PopupShowComplete() {}

    bool closing = false;
    std::map<std::string, std::any> dataDic;
    engine::TweenHandle tweenerClose;
};

}  // namespace framework::common
