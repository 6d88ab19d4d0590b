#pragma once

#include "engine/core/Component.h"

namespace game {

/// The supply crate on screen: a wooden crate with a green supply cross hanging under a striped
/// parachute (on the crate's "Render" child, so it shows only while a crate is out), and the
/// first lesson's pointing hand under it (on the "HandTut" child, shown by the crate). Sits on
/// the crate's object; made by WorldViews.
class AirdropSupplyView : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace game
