/*
 * Runs a supply crate that falls from a start point, hides, waits and falls again, reusing one
 * object. Update counts the wait, SpawnAirdropSupply starts the fall as a tween, and the tween's
 * end calls ResetAirdropSupply, which hides the crate and restarts the wait. The count of falls
 * steers this: at 0 the timer stands still until ReturnFirstCrate starts the cycle, and at 1 an
 * unfinished tutorial stops the crate part-way and shows a hand. A crate in view also switches off
 * the tap areas it touches for a while.
 */
#include "game/level/AirdropSupply.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "game/data/DataTutorial.h"
#include "game/level/GameState.h"
#include "game/level/Gameplay.h"
#include "game/level/MapBuilder.h"

namespace game {

namespace {

bool LevelEnded() {
    const Gameplay* gameplay = Gameplay::Current();
    return gameplay && gameplay->state == GameState::EndGame;
}

/// The kinds whose tap areas a passing crate switches off.
bool BlocksCrateTaps(const engine::GameObject& object) {
    return object.CompareTag("Cell") || object.CompareTag("Door") || object.CompareTag("Computer");
}

}  // namespace

AirdropSupply& AirdropSupply::Create(engine::Vec2 start) {
    // The marker is a root object, not a child, so it keeps the start point while the crate falls.
    engine::GameObject& marker = engine::GameObject::Create(kMarkerName);
    marker.transform().SetPosition({start, 0.0f});

    engine::GameObject& object = engine::GameObject::Create("AirdropSupply");
    object.SetTag(kTag);
    object.SetLayer(Layers::Item);
    object.transform().SetPosition({start, 0.0f});
    // A trigger on a body that follows the transform: the fall moves the transform, and the
    // body (dynamic, so static cells, doors and computers report contacts) goes with it.
    auto& body = object.AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
    body.SetFollowTransform(true);
    object.AddComponent<engine::BoxCollider2D>(kSize).SetTrigger(true);

    engine::GameObject& render = engine::GameObject::Create(kRenderChild, &object);
    engine::GameObject& hand = engine::GameObject::Create(kHandChild, &object);
    hand.transform().SetLocalPosition({kHandRest, 0.0f});
    hand.SetActive(false);

    AirdropSupply& crate = object.AddComponent<AirdropSupply>();
    crate._posAirdropSupply = &marker;
    crate._render = &render;
    crate._handTut = &hand;
    crate._collider = object.GetComponent<engine::BoxCollider2D>();
    crate.Active(false);
    return crate;
}

// The marker is read at each call, so moving it shifts the next drop. When it is gone, the level's
// own point is used, and without a level the crate's present place.
engine::Vec2 AirdropSupply::startPosition() const {
    if (const engine::GameObject* marker = _posAirdropSupply.Get())
        return marker->transform().position().xy();
    if (const Gameplay* gameplay = Gameplay::Current()) return gameplay->posAidropSupply;
    return transform().position().xy();
}

void AirdropSupply::Start() {
    if (!_collider) _collider = gameObject().GetComponent<engine::BoxCollider2D>();
    // A drop that came before this first frame stands.
    if (_countFall > 0) return;
    _countTimeFall = 0.0f;
    Active(false);
}

// Flag, picture and collider change together, while the crate's own object stays active so that
// Update can go on counting the wait.
void AirdropSupply::Active(bool shown) {
    _isSpawn = shown;
    if (engine::GameObject* render = _render.Get(); render && render->activeSelf() != shown)
        render->SetActive(shown);
    if (engine::BoxCollider2D* collider = _collider.Get()) collider->SetEnabled(shown);
}

void AirdropSupply::Update() {
    if (_countFall <= 0 || LevelEnded()) return;
    // Time also adds up during a fall, but the reset zeroes it, so the wait runs from the end of
    // one crate to the start of the next.
    _countTimeFall += engine::Engine::Get().time().deltaTime();
    if (_timeShow <= _countTimeFall && !_isSpawn) {
        _isSpawn = true;
        SpawnAirdropSupply();
    }
}

void AirdropSupply::LateUpdate() {
    // The first lesson's crate waits in view until it is tapped. Checked after the frame's
    // tweens moved it, so it stops within one frame of reaching the depth.
    if (DataTutorial::completeTut() || _countFall != 1 || !_isSpawn || !_twFall.IsActive()) return;
    if (transform().position().y <= startPosition().y - kTutorialStopDepth) {
        // Killing the tween makes the IsActive test above fail from the next frame on, so this
        // runs once per fall.
        _twFall.Kill();
        spdlog::info("airdrop supply: the first crate waits to be opened");
    }
}

void AirdropSupply::SpawnAirdropSupply() {
    Active(true);
    // Raised before ShowHand, which shows the hand only at a count of 1.
    ++_countFall;
    const engine::Vec2 start = startPosition();
    const float z = transform().position().z;
    transform().SetPosition({start, z});

    _posYFallEnd = start.y - kFallDistance;
    // An earlier fall must not go on moving the crate, or reset it on completion, while the new
    // one runs.
    _twFall.Kill();
    engine::Handle<AirdropSupply> self(this);
    _twFall = engine::Tween::Move(transform(), {start.x, _posYFallEnd, z}, _timeFall)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self] {
                      if (AirdropSupply* crate = self.Get()) crate->ResetAirdropSupply();
                  });
    if (!DataTutorial::completeTut()) ShowHand();
    spdlog::info("airdrop supply: crate {} falls", _countFall);
}

void AirdropSupply::ReturnFirstCrate() {
    ResetAirdropSupply();
    // Zeroed so that the spawn raises it to 1, which brings back the stop and the hand while the
    // tutorial is unfinished.
    _countFall = 0;
    SpawnAirdropSupply();
}

void AirdropSupply::ShowHand() {
    engine::GameObject* hand = _handTut.Get();
    if (!hand) return;
    hand->SetActive(_countFall == 1);
    _twHand.Kill();
    // Each bob starts from the rest, so a bob cut short never shifts the next one.
    hand->transform().SetLocalPosition({kHandRest, 0.0f});
    // Loops without end, so it runs until ResetAirdropSupply or the next ShowHand kills it.
    _twHand =
        engine::Tween::MoveLocal(hand->transform(), {kHandRest.x, kHandBobY, 0.0f}, kHandBobSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

// Also called when no crate is in view, so each step must bear being repeated. The fall count
// stays, so after crate 1 comes crate 2.
void AirdropSupply::ResetAirdropSupply() {
    Active(false);
    if (engine::GameObject* hand = _handTut.Get(); hand && hand->activeSelf())
        hand->SetActive(false);
    _twHand.Kill();
    _countTimeFall = 0.0f;
    _twFall.Kill();
    _isSpawn = false;
}

void AirdropSupply::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!_isSpawn) return;
    engine::GameObject& object = other.gameObject();
    if (!BlocksCrateTaps(object)) return;
    auto* box = object.GetComponent<engine::BoxCollider2D>();
    // A box that is already off is left alone, so a second touch starts no second timer and a box
    // switched off elsewhere is not turned on from here.
    if (!box || !box->enabled()) return;
    box->SetEnabled(false);
    engine::Handle<engine::BoxCollider2D> handle(box);
    // Bound to the touched object, so it outlives the crate's own tweens and dies with it.
    engine::Tween::DelayedCall(kColliderOffSeconds, [handle] {
        if (engine::BoxCollider2D* b = handle.Get()) b->SetEnabled(true);
    }).SetTarget(&object);
}

bool AirdropSupply::Inspect(nlohmann::json& out) const {
    out["countFall"] = _countFall;
    out["isSpawn"] = _isSpawn;
    out["countTimeFall"] = _countTimeFall;
    const engine::Vec3 at = transform().position();
    out["position"] = {at.x, at.y};
    return true;
}

}  // namespace game
