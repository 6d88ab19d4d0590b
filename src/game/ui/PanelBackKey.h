#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

/// The back key (Escape) in a night: closes the topmost open level panel the way its own close
/// button does. An offer that must be answered takes the back key as its way out: the repair
/// offer is declined (the door is lost, as its close button does), and the supply panel's reward
/// is collected (its only button). A close button that is hidden or greyed out (the first
/// night's lessons do so) keeps its panel open against the back key too. While a popup is open
/// the back key is the popup's.
///
/// Sits next to LevelPanels, whose panels it closes.
class PanelBackKey : public engine::Component {
public:
    /// Closes the topmost open panel; false when none is open or its close cannot be pressed.
    bool CloseTopmost();

protected:
    void Update() override;

private:
    static bool Press(engine::Button* button);
};

}  // namespace game
