#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/level/Character.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Joystick;

/// The human-controlled character: walks with the joystick, claims a room, taps supply crates.
class Player : public Character {
public:
    /// Seconds of walking between two footstep sounds.
    static constexpr float kWalkSoundInterval = 0.25f;
    /// Length of the tap ray cast upwards from the touched point, world units.
    static constexpr float kTapRayLength = 0.01f;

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
    bool activated_ = false;  // OnActive came (it may come before the first frame's start)

    /// A supply crate was tapped: the crate is taken away (its timer restarts) and the supply
    /// panel is asked to open (EventAirdropSupplyOpen, first crate of the level or not).
    static void OpenAirdropSupply(engine::GameObject& crate);
};

}  // namespace game
