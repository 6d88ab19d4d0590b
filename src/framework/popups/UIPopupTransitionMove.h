#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/UIPopupTransition.h"

namespace framework {

/// Moves `_target` (the object's own rectangle when unset) from `_startPos` to `_endPos`
/// (anchored positions, pixels) in openDuration × `_durationRatio` seconds with `_ease`.
class UIPopupTransitionMove : public UIPopupTransition {
public:
    engine::Handle<engine::RectTransform> _target;
    engine::Vec2 _startPos{};
    engine::Vec2 _endPos{};
    engine::Ease _ease = engine::Ease::OutBack;
    float _durationRatio = 1.0f;

    PopupAnimation::Track ConstructTransition(UIPopupBehaviour& popup) override;
};

}  // namespace framework
