/*
 * Drives the level camera's zoom and position. ClickCharacter, SetPosOnTut and ShowOnScreen each
 * work out a place and hand it to MoveTo, which slides there with one tween; ActionStart runs the
 * zoom through SetSize. Update may pan with the pointer, while a followed target switches that off
 * and LateUpdate pulls the camera towards it instead. moveEnd_ keeps the goal of the running move,
 * so ShowOnScreen reckons from where the camera will rest.
 */
#include "game/ui/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "game/data/DataTutorial.h"
#include "game/level/GameState.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/ui/HudLayout.h"

namespace game {

namespace {
constexpr float kTutorialRiseNormal = 3.0f;    // above the player in an upright room
constexpr float kTutorialDropReversed = 2.0f;  // below the player in a mirrored room
}  // namespace

void CameraManager::Awake() {
    MonoSingleton::Awake();
    if (!isSingletonInstance()) return;
    _camera = gameObject().GetComponent<engine::Camera>();
}

float CameraManager::size() const {
    const engine::Camera* cam = _camera.Get();
    return cam ? cam->orthographicSize() : sizeWithoutCamera_;
}

void CameraManager::SetSize(float value) {
    // Kept even with a camera, so size() still returns the last value set here once the camera is
    // gone.
    sizeWithoutCamera_ = value;
    if (engine::Camera* cam = _camera.Get()) cam->SetOrthographicSize(value);
}

void CameraManager::ActionStart(std::function<void()> onDone) {
    _tweenZoom.Kill();
    SetSize(valueOthorOrigin);
    engine::Handle<CameraManager> self(this);
    // Both callbacks use the handle, so a tween that outlives the manager reads 0 and writes
    // nothing.
    _tweenZoom = engine::Tween::To([self] { return self ? self->size() : 0.0f; },
                                   [self](float v) {
                                       if (CameraManager* c = self.Get()) c->SetSize(v);
                                   },
                                   kZoomEndSize, kZoomDuration)
                     .SetDelay(kZoomDelay)
                     .SetEase(engine::Ease::InOutQuart)
                     .SetTarget(&gameObject())
                     .OnComplete([done = std::move(onDone)] {
                         if (done) done();
                     });
}

void CameraManager::MoveTo(engine::Vec3 position) {
    _tweenMove.Kill();
    moveEnd_ = position;
    _tweenMove = engine::Tween::MoveLocal(transform(), position, kMoveDuration)
                     .SetEase(engine::Ease::Linear);
}

void CameraManager::ClickCharacter(engine::Vec2 world) {
    const Gameplay* gameplay = Gameplay::Current();
    if (!gameplay || gameplay->state != GameState::Play) return;
    MoveTo(engine::Vec3{world.x, world.y, 0.0f} + offset);
}

void CameraManager::SetPosOnTut() {
    const Gameplay* gameplay = Gameplay::Current();
    const Player* player = gameplay ? gameplay->player.Get() : nullptr;
    const Room* room = player ? player->room.Get() : nullptr;
    // A room is reached only through a player, so this test covers a missing level and player too.
    if (!room) return;
    const engine::Vec3 at = player->transform().position();
    // With the player at y 1 the camera goes to 4 in an upright room and to -1 in a reversed one.
    const float y = room->reverse ? at.y - kTutorialDropReversed : at.y + kTutorialRiseNormal;
    MoveTo({at.x, y, transform().localPosition().z});
}

void CameraManager::SetTarget(engine::GameObject* target) {
    _target = target;
}

engine::Vec3 CameraManager::restingPosition() const {
    return _tweenMove.IsActive() ? moveEnd_ : transform().localPosition();
}

namespace {

/// The camera coordinate (x or y) that keeps the span [low, high] of the world inside the
/// screen span [clearLow, clearHigh] with the least move from `now`; `half` is the half screen
/// in pixels and `ppu` pixels per world unit.
float Fit(float now, float low, float high, float clearLow, float clearHigh, float half,
          float ppu) {
    // A world point p lands on pixel (p - camera) * ppu + half, solved here for each edge. With
    // half 540, ppu 100, a clear span of 0 to 1080 and a box from 5 to 7, least is 1.6 and most
    // 10.4, so a camera at 0 moves to 1.6.
    const float least = high - (clearHigh - half) / ppu;  // the camera may not stand lower
    const float most = low - (clearLow - half) / ppu;     // nor higher
    // A box wider than the clear span fits nowhere; its middle is put on the middle of that span.
    if (least > most) return (low + high) * 0.5f - ((clearLow + clearHigh) * 0.5f - half) / ppu;
    return std::clamp(now, least, most);
}

}  // namespace

void CameraManager::ShowOnScreen(engine::Rect box) {
    const float ppu = engine::Screen::kHeight * 0.5f / size();
    const engine::Rect clear = HudLayout::ClearScreen();
    const engine::Vec3 from = restingPosition();
    const float halfW = engine::Screen::kWidth * 0.5f;
    const float halfH = engine::Screen::kHeight * 0.5f;
    const engine::Vec3 to{
        Fit(from.x, box.x, box.x + box.width, clear.x, clear.x + clear.width, halfW, ppu),
        Fit(from.y, box.y, box.y + box.height, clear.y, clear.y + clear.height, halfH, ppu),
        from.z};
    if (std::abs(to.x - from.x) < 1e-3f && std::abs(to.y - from.y) < 1e-3f) return;
    MoveTo(to);
}

bool CameraManager::OnScreen(engine::Rect box) const {
    const float ppu = engine::Screen::kHeight * 0.5f / size();
    const engine::Rect clear = HudLayout::ClearScreen();
    // Uses the present position and not the resting one, so a box may count as off screen until
    // the move gets there.
    const engine::Vec3 at = transform().position();
    const auto screen = [&](engine::Vec2 w) {
        return engine::Vec2{(w.x - at.x) * ppu + engine::Screen::kWidth * 0.5f,
                            (w.y - at.y) * ppu + engine::Screen::kHeight * 0.5f};
    };
    constexpr float kSlack = 0.5f;  // pixels of rounding
    const engine::Rect grown{clear.x - kSlack, clear.y - kSlack, clear.width + 2 * kSlack,
                             clear.height + 2 * kSlack};
    return grown.Contains(screen({box.x, box.y})) &&
           grown.Contains(screen({box.x + box.width, box.y + box.height}));
}

void CameraManager::Update() {
    const Gameplay* gameplay = Gameplay::Current();
    if (gameplay && gameplay->state == GameState::EndGame) return;
    if (!DataTutorial::completeTutAirdrop()) return;  // the first night teaches the crate first
    DragStep();
}

void CameraManager::DragStep() {
    if (_target) return;
    const auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
    engine::Camera* cam = _camera.Get();
    if (!input || !cam) return;
    const engine::Vec2 pointer = input->mousePosition();
    const engine::Vec3 screen{pointer.x, pointer.y, 0.0f};
    const bool overUI = input->IsPointerOverUI(pointer);

    if (input->GetMouseButtonDown()) {
        // A press that begins on the interface starts from here too, so no stale jump reads
        // as a drag; only a press on the building clears the flag.
        _posClick = screen;
        if (!overUI) Gameplay::isDrag = false;
    }
    if (input->GetMouseButton()) {
        // _posClick moves with the pointer, so _delta is one frame's step and the threshold below
        // tests that step, not the whole drag.
        _delta = screen - _posClick;
        _posClick = screen;
    }
    if (input->GetMouseButtonUp()) _delta = {};
    if (_delta.Length() >= kDragThreshold) Gameplay::isDrag = true;

    if (input->GetMouseButton() && !overUI) {
        const engine::Vec3 world = cam->ScreenToWorld(pointer);
        _dif = world - transform().position();
        if (!_drag) {
            _drag = true;
            _origin = world;
        }
        // Keeps the grabbed point under the pointer: grabbed at x 3 with the camera at 0, a
        // pointer now over 5 gives _dif 5 and moves the camera to -2.
        transform().SetPosition(_origin - _dif);
    } else {
        // Ends the grab on release or over the interface; the next one takes a new _origin, so the
        // view does not jump.
        _drag = false;
    }
}

void CameraManager::LateUpdate() {
    const engine::GameObject* target = _target.Get();
    if (!target) return;
    const engine::Vec3 goal = target->transform().position() + offset;
    const engine::Vec3 now = transform().position();
    // Covers a share of the remaining gap each frame: at 0.1 a gap of 10 shrinks to 9, then 8.1.
    // The clamp prevents overshooting.
    transform().SetPosition(now + (goal - now) * std::clamp(valueLerp, 0.0f, 1.0f));
}

bool CameraManager::Inspect(nlohmann::json& out) const {
    out["orthographicSize"] = size();
    out["zooming"] = zooming();
    out["moving"] = moving();
    out["target"] = _target ? _target->Path() : std::string{};
    return true;
}

}  // namespace game
