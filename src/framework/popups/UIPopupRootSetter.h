#pragma once

#include "framework/popups/UIPopupHelper.h"
#include "framework/singletons/MonoCached.h"

namespace framework {

/// Makes its own transform the popup root when it is created (put it on the canvas popups and
/// notices should appear on).
class UIPopupRootSetter : public MonoCached {
protected:
    void Awake() override { UIPopupHelper::SetPopupRoot(&transform()); }
};

}  // namespace framework
