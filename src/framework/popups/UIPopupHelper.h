#pragma once

#include <functional>
#include <string>

#include "framework/popups/UIPopupBehaviour.h"
#include "framework/singletons/Prefab.h"

namespace engine {
class Transform;
}

namespace framework {

class UIPopupConfirm;
class UIPopupMessage;

/// Makes popups from their templates under the popup root, on top of everything there.
/// The root is the transform a UIPopupRootSetter named, else the first canvas found (then
/// remembered); one per running engine, forgotten when its object dies.
class UIPopupHelper {
public:
    /// The root popups are made under; null when there is none and no canvas exists.
    static engine::Transform* popupRoot();
    static void SetPopupRoot(engine::Transform* root);

    /// A copy of `popupTemplate` under the root, as its last child, opening. The template's root
    /// object carries the UIPopupBehaviour. Null (logged) when the template is empty or has none.
    static UIPopupBehaviour* Create(const Prefab& popupTemplate);
    /// The new popup's component of type T (null when it has none).
    template <typename T>
    static T* Create(const Prefab& popupTemplate) {
        UIPopupBehaviour* popup = Create(popupTemplate);
        return popup ? popup->gameObject().GetComponent<T>() : nullptr;
    }

    /// A yes/no popup; `onConfirm` is called with the answer once it has closed.
    static UIPopupConfirm* CreateConfirm(const Prefab& popupTemplate, const std::string& header,
                                         const std::string& content,
                                         std::function<void(bool)> onConfirm);
    /// A message popup.
    static UIPopupMessage* CreateMessage(const Prefab& popupTemplate, const std::string& msg);
};

}  // namespace framework
