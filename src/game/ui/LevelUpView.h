#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

/// A boss's level-up on screen: a red and gold "BOSS LEVEL UP" badge with an arrow, rising where
/// the level-up effect is placed. Sits on the pooled level-up effect object.
class LevelUpView : public engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float time_ = 0.0f;
    engine::Handle<engine::GameObject> arrow_;
};

}  // namespace game
