/*
 * Runs the human-controlled character frame by frame, switching on `state`: Idle reads the
 * joystick and walks, OnWorking turns a released touch into a supply crate tap, and other states
 * do nothing here. OnWorking() makes the switch: it stops movement, hides the joystick, frees the
 * camera and activates the room's cells. OnActive() and OnWorking() may come before Start(), so
 * Start() checks `activated_` and `state` before it touches the joystick or the speed. Dying moves
 * the camera to the body and ends the game through Gameplay.
 */
#include "game/level/Player.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataTutorial.h"
#include "game/events/GameEvents.h"
#include "game/level/AirdropSupply.h"
#include "game/level/Cell.h"
#include "game/level/CharacterAnimation.h"
#include "game/level/Gameplay.h"
#include "game/level/Joystick.h"
#include "game/level/LevelContent.h"
#include "game/level/Room.h"
#include "game/level/UtilGame.h"

namespace game {

namespace {

// Falls back to the default speed of FactoryConfig when there is no running night or it has no
// content.
float FactorySpeedMove() {
    if (const Gameplay* gameplay = Gameplay::Current(); gameplay && gameplay->hasContent())
        return gameplay->content().factory.speedMove;
    return FactoryConfig{}.speedMove;
}

}  // namespace

void Player::Start() {
    Character::Start();
    // Hidden until the night is ready; a zoom that ended within the first frame showed it
    // already, and it stays shown.
    if (Joystick* joystick = joystickMove.Get(); joystick && !activated_) joystick->Show(false);
    // OnWorking() may have set the speed to zero before this first-frame start; loading the speed
    // here would undo that.
    if (state != CharacterState::OnWorking) speedMove = FactorySpeedMove();
}

void Player::Update() {
    if (state == CharacterState::OnWorking) {
        const auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
        if (!input || input->touchCount() == 0 || UtilGame::CheckTouchUI()) return;
        const engine::Touch& touch = input->GetTouch(0);
        // Reacts on release, and only to the first touch; further fingers are ignored.
        if (touch.phase == engine::TouchPhase::Ended) ClickAirdrop(touch.position);
    } else if (state == CharacterState::Idle) {
        Movement();
    }
}

void Player::OnActive() {
    activated_ = true;
    if (Joystick* joystick = joystickMove.Get()) joystick->Show(true);
}

void Player::Movement() {
    const Joystick* joystick = joystickMove.Get();
    engine::Vec2 d = joystick ? joystick->direction() : engine::Vec2{};
    CharacterAnimation* anim = animation();
    // The test is on the squared length, so 1e-10 means a deflection under 0.00001. The idle
    // animation starts once, on the change from running, not on each still frame.
    if (d.x * d.x + d.y * d.y < 1e-10f) {
        if (isRun) {
            isRun = false;
            if (anim) anim->AnimIdle();
        }
        return;
    }
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Only the direction counts, not how far the stick is pushed: {0.3, 0.4} has length 0.5 and
    // becomes {0.6, 0.8}, which is full speed.
    d = length > 1e-5f ? engine::Vec2{d.x / length, d.y / length} : engine::Vec2{};

    // The frame's time of walking (none while the night is paused): the same speed at any
    // frame rate. Frames between two physics steps add up; the body stops at walls.
    const engine::Time& time = engine::Engine::Get().time();
    const float step = time.deltaTime() * speedMove;
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->MoveBy({d.x * step, d.y * step});
    } else {
        const engine::Vec3 from = transform().position();
        transform().SetPosition({from.x + d.x * step, from.y + d.y * step, from.z});
    }
    // Walking straight up or down passes false, the same as walking left.
    if (anim) anim->AnimFlip(d.x > 0.0f);
    if (!isRun) {
        isRun = true;
        if (anim) anim->AnimRun();
    }
    // Stopping does not clear the timer, so short walks add up: 0.2 s and then 0.1 s pass the 0.25
    // s interval and play one step.
    walkSoundTimer_ += time.deltaTime();
    if (walkSoundTimer_ >= kWalkSoundInterval) {
        walkSoundTimer_ = 0.0f;
        if (Gameplay* gameplay = Gameplay::Current()) gameplay->fx().PlayWalk();
    }
}

void Player::ClickAirdrop(engine::Vec2 pointerScreenPosition) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Gameplay* gameplay = Gameplay::Current();
    // Without a running night the ray tests every layer, and the tag check below does the sorting.
    const uint32_t mask =
        gameplay ? static_cast<uint32_t>(gameplay->layerMaskItem) : engine::Physics2D::kAllLayers;
    const engine::Vec2 world = camera->ScreenToWorld(pointerScreenPosition).xy();
    const auto hit = engine::Physics2D::Raycast(world, {0.0f, 1.0f}, kTapRayLength, mask);
    if (!hit) return;
    engine::Collider2D* collider = hit->collider.Get();
    if (collider && collider->gameObject().CompareTag("AirdropSupply"))
        OpenAirdropSupply(collider->gameObject());
}

void Player::OpenAirdropSupply(engine::GameObject& crate) {
    AirdropSupply* supply = crate.GetComponent<AirdropSupply>();
    if (!supply) {
        spdlog::warn("airdrop supply: {} is tagged as a crate but is none", crate.name());
        return;
    }
    // Only a crate that is out opens (a hidden one has no tap area; this guards a stale tap).
    if (!supply->isSpawn()) return;
    // Read before the reset, so the answer describes the crate as it was tapped.
    const bool firstOpen = supply->countFall() == 1;
    supply->ResetAirdropSupply();
    spdlog::info("airdrop supply: crate {} opened", supply->countFall());
    framework::StaticBus<game::EventAirdropSupplyOpen>::Post(
        game::EventAirdropSupplyOpen(firstOpen));
}

void Player::OnWorking() {
    state = CharacterState::OnWorking;
    // Movement() no longer runs in this state, so the flag it would clear on stopping has to be
    // cleared here.
    isRun = false;
    if (Joystick* joystick = joystickMove.Get()) joystick->Show(false);
    speedMove = 0.0f;
    Gameplay* gameplay = Gameplay::Current();
    if (gameplay) {
        gameplay->camera().ClearFollow();
        if (gameplay->state == GameState::Play)
            framework::StaticBus<game::EventBoosterGameplay>::Post();
    }
    if (Room* r = room.Get())
        for (const auto& handle : r->cells)
            if (Cell* cell = handle.Get()) cell->Active(true);
    if (gameplay && !DataTutorial::completeTut()) {
        gameplay->tutorial().ShowTutMove(false);
        gameplay->camera().TutorialPlacement();
        gameplay->tutorial().StepAirdropSupply();
    }
}

void Player::OnDead() {
    // Tested before the base class runs, so a second call while dead neither repeats its work nor
    // ends the game twice.
    if (state == CharacterState::Dead) return;
    Character::OnDead();
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return;
    gameplay->camera().MoveTo(transform().position().xy());
    gameplay->EndGame(false);
}

}  // namespace game
