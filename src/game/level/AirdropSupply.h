#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace game {

/// The night's supply crate: one scene object that falls through the building now and then and
/// opens the supply panel when the player taps it.
///
/// The first crate falls when the player's character sits down at its computer; after that a
/// new one falls `_timeShow` seconds after the previous one landed or was opened, until the
/// night ends. A fall drops the crate 20 units in `_timeFall` seconds at a steady speed; if it
/// is not tapped by then it is gone. During the first-night lessons the first crate stops 6
/// units down and waits there with a pointing hand ("HandTut", a child) bobbing over it. While
/// out, the crate briefly switches off the tap areas of the cells, doors and computers it passes
/// (2 s from the first touch), so a tap on the crate reaches the crate.
///
/// Owned by the level controller (Gameplay::airdropSupply). The crate object is tagged
/// "AirdropSupply" on the Item layer and carries a trigger box (the tap area) on a body that
/// follows the transform; its visible part is the child "Render".
class AirdropSupply : public engine::Component {
public:
    static constexpr const char* kTag = "AirdropSupply";
    static constexpr const char* kRenderChild = "Render";
    static constexpr const char* kHandChild = "HandTut";
    static constexpr const char* kMarkerName = "PosAirdropSupply";
    /// The tap area, world units.
    static constexpr engine::Vec2 kSize{1.2f, 1.2f};
    /// Units a fall drops.
    static constexpr float kFallDistance = 20.0f;
    /// Units below its start where the first lesson's crate waits.
    static constexpr float kTutorialStopDepth = 6.0f;
    /// Seconds a touched cell, door or computer keeps its tap area off.
    static constexpr float kColliderOffSeconds = 2.0f;
    /// The hand's rest under the crate and the low point of its bob (local height), and the
    /// seconds of one way.
    static constexpr engine::Vec2 kHandRest{0.0f, -1.0f};
    static constexpr float kHandBobY = -1.5f;
    static constexpr float kHandBobSeconds = 0.5f;

    engine::Handle<engine::GameObject> _handTut;
    engine::Handle<engine::GameObject> _render;
    engine::Handle<engine::GameObject> _posAirdropSupply;  // the start marker
    /// Seconds between the end of one crate and the next.
    float _timeShow = 20.0f;
    /// Seconds a fall lasts.
    float _timeFall = 10.0f;
    /// Height where the running fall ends (start height − 20, set at every drop).
    float _posYFallEnd = -30.0f;

    /// Makes the crate object (hidden) with its render and hand children, and the start marker
    /// "PosAirdropSupply" at `start` (world units), both roots of the active scene.
    static AirdropSupply& Create(engine::Vec2 start);

    /// Drops a crate now from the start marker.
    void SpawnAirdropSupply();
    /// Takes the crate away and restarts the timer towards the next one.
    void ResetAirdropSupply();
    /// Drops the night's first crate again, as if it had not fallen yet: the first lesson's
    /// crate whose offer closed untaken comes back to wait for its tap.
    void ReturnFirstCrate();

    /// Crates dropped so far in this level.
    int countFall() const { return _countFall; }
    /// A crate is out (visible and tappable).
    bool isSpawn() const { return _isSpawn; }
    /// Seconds counted towards the next crate.
    float countTimeFall() const { return _countTimeFall; }
    /// The running fall (inactive while the crate waits or is away).
    bool falling() const { return _twFall.IsActive(); }
    /// Where the crate starts its falls.
    engine::Vec2 startPosition() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    int _countFall = 0;
    float _countTimeFall = 0.0f;
    bool _isSpawn = false;
    engine::TweenHandle _twFall;
    engine::TweenHandle _twHand;
    engine::Handle<engine::BoxCollider2D> _collider;

    void Active(bool shown);
    void ShowHand();
};

}  // namespace game
