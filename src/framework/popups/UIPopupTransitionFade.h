#pragma once

#include "framework/popups/UIPopupTransition.h"

namespace framework {

/// Fades the popup's canvas group from 0 to 1 in openDuration × `_durationRatio` seconds.
class UIPopupTransitionFade : public UIPopupTransition {
public:
    float _durationRatio = 1.0f;

    PopupAnimation::Track ConstructTransition(UIPopupBehaviour& popup) override;
};

}  // namespace framework
