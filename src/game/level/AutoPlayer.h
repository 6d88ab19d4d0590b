#pragma once

#include "engine/core/Component.h"

namespace game {

/// Plays the player's character in headless runs as a sensible person would: walks to the
/// nearest free room, builds guns first, adds energy generators to unlock gun levels,
/// upgrades the door and computer when it can, adds defence devices. Acts only through
/// PlayerActions and the joystick, like a person at the panels.
class AutoPlayer : public engine::Component {
public:
    float thinkInterval = 0.5f;  // seconds between decisions

protected:
    void Update() override;

private:
    void Walk();
    void Spend();
    float thinkTimer_ = 0.0f;
};

}  // namespace game
