#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

/// A boss's level-up on screen: a red and gold "BOSS LEVEL UP" badge with an arrow, rising where
/// the level-up effect is placed. Sits on the pooled level-up effect object. The badge is kept
/// whole inside the part of the screen the HUD leaves clear (HudLayout::ClearScreen), so a boss
/// at the edge of the view or under the top bar still shows it readable.
class LevelUpView : public engine::Component {
public:
    /// The badge's half size, world units at scale 1.
    static constexpr float kHalfWidth = 1.5f;
    static constexpr float kHalfHeight = 0.35f;

    /// The badge's node (its offset from the effect is what keeps it on screen).
    engine::GameObject* badge() const { return badge_.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    /// Offsets the badge from the effect by what brings it inside the clear screen.
    void KeepOnScreen();

    float time_ = 0.0f;
    engine::Handle<engine::GameObject> badge_;
    engine::Handle<engine::GameObject> arrow_;
};

}  // namespace game
