#pragma once

#include "engine/core/Component.h"

namespace game {

/// An "Item" obstacle on screen: a wooden crate that bosses smash on their way (it goes when the
/// obstacle is destroyed). Sits on the obstacle's object.
class ItemView : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace game
