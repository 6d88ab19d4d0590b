#pragma once

#include <functional>

#include "framework/popups/UIButtonBase.h"
#include "framework/singletons/Prefab.h"

namespace framework {

class UIPopupBehaviour;

/// A button that opens a popup from `_popup`, then hands the new popup to `eventSpawnPopup` and
/// to HandleSpawnPopup.
class UIButtonOpenPopup : public UIButtonBase {
public:
    Prefab _popup;  ///< authored template
    std::function<void(UIPopupBehaviour*)> eventSpawnPopup;

    /// Creates the popup (null when the template yields none).
    UIPopupBehaviour* SpawnPopup();

protected:
    void Button_OnClick() override { SpawnPopup(); }
    virtual void HandleSpawnPopup(UIPopupBehaviour* /*popup*/) {}
};

}  // namespace framework
