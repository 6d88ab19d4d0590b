#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/popups/UIPopupTransition.h"

namespace engine {
class GameObject;
}

namespace framework {

/// A dimmed full-screen background behind the popup: an object "BG" placed directly behind it
/// (under the popup's parent, at the popup's sibling position), twice the screen's size, with a
/// plain image of `_color` whose alpha fades in from 0 in openDuration × `_durationRatio` seconds
/// (linear), and a button without visual feedback: a tap closes the popup when `_closeOnClick`
/// and the popup's allowClose are both set. The background goes when the popup has closed.
class UIPopupTransitionBackground : public UIPopupTransition {
public:
    bool _closeOnClick = true;
    engine::Color _color{0.0f, 0.0f, 0.0f, 0.6f};
    float _durationRatio = 0.5f;

    PopupAnimation::Track ConstructTransition(UIPopupBehaviour& popup) override;

    /// The background made for the popup, or null.
    engine::GameObject* background() const { return _objBG.Get(); }

private:
    engine::Handle<UIPopupBehaviour> _popup;
    engine::Handle<engine::GameObject> _objBG;
};

}  // namespace framework
