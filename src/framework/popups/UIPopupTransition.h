#pragma once

#include "framework/popups/PopupAnimation.h"
#include "framework/singletons/MonoCached.h"

namespace framework {

class UIPopupBehaviour;

/// A component on a popup's object that describes one part of how it opens (a fade, a move, a
/// scale, a dimmed background). The popup asks each one, in component order, for its track when
/// it builds its opening animation; the tracks run together and play backwards to close.
class UIPopupTransition : public MonoCached {
public:
    /// Prepares the target and returns the track that animates it.
    virtual PopupAnimation::Track ConstructTransition(UIPopupBehaviour& popup) = 0;
};

}  // namespace framework
