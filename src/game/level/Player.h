#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/level/Character.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Joystick;

/// The human-controlled character: walks with the joystick, claims a room, taps supply crates.
class Player : public Character {
public:
    engine::Handle<Joystick> joystickMove;
    float speedMove = 0.0f;

    void OnActive();
    void ClickAirdrop(engine::Vec2 pointerScreenPosition);
    void Movement();

    void OnWorking() override;
    void OnDead() override;

protected:
    void Start() override;
    void Update() override;

private:
    float walkSoundTimer_ = 0.0f;
};

}  // namespace game
