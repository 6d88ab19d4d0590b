#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

class Collider2D;
class ContactRecorder;
class GameObject;
class Rigidbody2D;

/// The 2D physics world (Box2D, no gravity), stepped once per engine fixed step.
///
/// Each fixed step: bodies are placed where their objects' transforms were moved to (static and
/// kinematic bodies, follow-transform bodies, teleported dynamic ones) and MovePosition targets
/// become velocities; the world steps; dynamic and kinematic bodies write their positions back
/// to their transforms; then the trigger contacts that began or ended during the step are
/// delivered. Box2D's contact callbacks only copy the events into a list: no game code runs
/// inside the step and no body is made or destroyed while the world is locked.
///
/// Colliders and rigid bodies join the world when enabled (components enabled before the system
/// was added join when it is made) and leave it when disabled or destroyed.
class PhysicsSystem : public EngineSystem {
public:
    /// Layer mask that matches every layer.
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The system of the current engine, or null when it has none.
    static PhysicsSystem* Current();

    void OnFixedStep(float fixedDeltaTime) override;

    /// Places bodies at their objects' transforms now. Queries do this themselves.
    void SyncTransforms();

    /// First collider (triggers included) met by the ray from `origin` along `direction` over
    /// `distance` world units, on a layer in `layerMask`. A collider containing the origin is hit
    /// at distance 0. Empty for a zero direction or a negative distance.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                        uint32_t layerMask = kAllLayers);
    /// A collider (triggers included) on a layer in `layerMask` that contains `point`, or null.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);

    /// Makes a static wall: an object named "Wall" at `center` with a box of `size` (world units)
    /// on `layer`, under `parent` when given. For map loaders.
    GameObject& AddStaticBox(Vec2 center, Vec2 size, int layer = 0, GameObject* parent = nullptr);
    /// Makes a static wall from a convex polygon of 3 to 8 world points (see PolygonCollider2D);
    /// the object sits at the points' centre. A bad polygon is logged and gets no shape.
    GameObject& AddStaticPolygon(const std::vector<Vec2>& points, int layer = 0,
                                 GameObject* parent = nullptr);

    /// Bodies in the world (one per collider without a Rigidbody2D, one per Rigidbody2D).
    int bodyCount() const;
    /// Moving bodies Box2D still solves each step; one left alone for half a second sleeps
    /// until the engine moves it or something near it. Bodies that follow their transforms fall
    /// asleep only on steps where something else needs solving.
    int awakeBodyCount() const;
    /// Trigger overlaps currently reported as entered and not yet exited.
    int touchingCount() const { return static_cast<int>(touching_.size()); }

    /// Bit of `layer` in a layer mask; layers outside 0..31 match no mask.
    static uint32_t LayerBit(int layer);

private:
    void WakeAll();

    friend class Collider2D;
    friend class Rigidbody2D;

    struct TouchingPair {
        uint64_t id = 0;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool aEntered = false;  // each side hears an exit only after it heard the enter
        bool bEntered = false;
    };

    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void AttachRigidbody(Rigidbody2D& body);
    void DetachRigidbody(Rigidbody2D& body);
    void ApplyBodyType(Rigidbody2D& body);

    void ApplyMoves(float dt);
    /// Whether the world has to be solved this step: a body walks or has a velocity, a body
    /// that physics moves is still awake (it has yet to fall asleep), or two solid shapes touch
    /// (they are pushed apart). Otherwise every body stands where its transform put it.
    bool NeedsSolving() const;
    /// Whether a body's position differs from startPositions_ (taken before the world stepped).
    bool AnyBodyMoved() const;
    void WriteBack();
    void DeliverRecordedContacts();
    /// Forgets every overlap of `collider`, returning them for exit delivery.
    std::vector<TouchingPair> TakePairsOf(const Collider2D& collider);
    TouchingPair* FindPair(uint64_t pairId);
    void DeliverEnter(uint64_t pairId);
    void DeliverExit(const TouchingPair& pair);
    /// Calls OnTriggerEnter2D/OnTriggerExit2D on every component of `self`'s object with `other`.
    /// Stops early when `pairId` is given and that overlap has been exited meanwhile.
    void Notify(Collider2D& self, Collider2D& other, bool enter, std::optional<uint64_t> pairId);
    bool DeliveryAllowed() const;

    std::unique_ptr<ContactRecorder> recorder_;  // outlives the world it listens to
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;     // in the world, in the order they joined
    std::vector<Rigidbody2D*> rigidbodies_;  // in the world
    std::vector<TouchingPair> touching_;
    std::vector<Vec2> startPositions_;  // of rigidbodies_, in order, as a step begins
    uint64_t nextPairId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
