#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "framework/popups/UIPopupTransition.h"

namespace engine {
class GameObject;
}

namespace framework {

/// Scales `_target` (the popup's object when unset) in x and y from `_startScale` to 1 in
/// openDuration × `_scaleDurationRatio` seconds with `_ease`.
class UIPopupTransitionScale : public UIPopupTransition {
public:
    engine::Handle<engine::GameObject> _target;
    float _startScale = 0.3f;
    engine::Ease _ease = engine::Ease::OutBack;
    float _scaleDurationRatio = 1.0f;

    PopupAnimation::Track ConstructTransition(UIPopupBehaviour& popup) override;
};

}  // namespace framework
