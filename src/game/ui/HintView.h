#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

/// The upgrade hint on screen: a green badge with a white arrow pointing up, bobbing, over a
/// door, computer or device the player can afford to upgrade. Sits on the hint object; doors
/// and computers show and hide that object, a device's pooled hint stays active and follows the
/// device's hintShown(). Where the panels' NotifiUpgrade marker is attached, it draws instead.
class HintView : public engine::Component {
public:
    bool markShown() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::GameObject> mark_;
    float time_ = 0.0f;
};

}  // namespace game
