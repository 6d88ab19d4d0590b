/*
 * Keeps Box2D bodies and engine transforms in agreement and turns sensor contacts into enter and
 * exit calls. A fixed step has a set order: transforms go into bodies, move targets become
 * velocities, the world steps while contacts are recorded, positions go back to the transforms,
 * and only then do handlers run. The synced position and rotation stored on rigid bodies and
 * colliders tell a move made by the game from one made by the solver. Announced overlaps live in
 * touching_, from which both recorded contacts and detached shapes take their exits. Handlers may
 * change the world, so delivery checks its pairs and objects again between calls.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::IsFinite;
using physics_detail::ToB2;

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
constexpr float kMaxRayLength = 1.0e5f;
constexpr float kMinRayLength = 1.0e-5f;
constexpr float kPointQueryMargin = 1.0e-3f;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// A layer outside 0..31 has no bit, so a collider on one is found by no query, not even with a
// mask of all layers.
bool OnLayer(const Collider2D& collider, uint32_t layerMask) {
    return (PhysicsSystem::LayerBit(collider.gameObject().layer()) & layerMask) != 0;
}

b2BodyType ToB2Type(BodyType2D type) {
    switch (type) {
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

/// World position of an object for its body; a broken (non-finite) position reads as the origin
/// so that it cannot poison the world.
Vec2 BodyPositionOf(const GameObject& object) {
    const Vec2 p = object.transform().position().xy();
    return IsFinite(p) ? p : Vec2{};
}

float BodyRotationOf(const GameObject& object) {
    const float r = object.transform().rotation();
    return std::isfinite(r) ? r : 0.0f;
}

/// Keeps the nearest fixture on the mask that the ray meets.
class ClosestHit : public b2RayCastCallback {
public:
    explicit ClosestHit(uint32_t layerMask) : mask_(layerMask) {}

    // Box2D reports fixtures in no order of distance. Each accepted hit clips the ray, so the last
    // one stored is the nearest: after a hit at fraction 0.8 and then one at 0.3, nothing beyond
    // 0.3 is reported.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !OnLayer(*collider, mask_)) return -1.0f;  // skip, go on
        hit = collider;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;  // only nearer fixtures from now on
    }

    Collider2D* hit = nullptr;
    b2Vec2 hitPoint{};
    b2Vec2 hitNormal{};
    float hitFraction = 1.0f;

private:
    uint32_t mask_;
};

/// Finds the first fixture on the mask that contains a point.
class PointHit : public b2QueryCallback {
public:
    PointHit(b2Vec2 point, uint32_t layerMask) : point_(point), mask_(layerMask) {}

    // The query offers fixtures whose bounding boxes meet the search box, so TestPoint makes the
    // exact decision. Returning true goes on with the search and false ends it; where several
    // colliders contain the point, the result is whichever is offered first.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !OnLayer(*collider, mask_) || !fixture->TestPoint(point_)) return true;
        hit = collider;
        return false;
    }

    Collider2D* hit = nullptr;

private:
    b2Vec2 point_;
    uint32_t mask_;
};

}  // namespace

PhysicsSystem::PhysicsSystem()
    : recorder_(std::make_unique<ContactRecorder>()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactListener(recorder_.get());
    // Bodies left alone for a while sleep (Box2D then skips them when it solves). Overlaps only
    // change when something moves, and every move the engine makes wakes the bodies concerned
    // (SyncTransforms, ApplyMoves, AttachCollider), so trigger contacts still form on time.
    world_->SetAllowSleeping(true);
    // Bodies are moved by velocities and MovePosition only; nothing here applies a force, so
    // there are none to clear after each step (Box2D would walk every body to zero them).
    world_->SetAutoClearForces(false);
    if (!Engine::HasInstance()) return;
    Engine& engine = Engine::Get();
    // Rigid bodies go first so that AttachCollider finds body_ set and puts the shapes straight
    // onto it. In the other order each such collider would get a static body only to lose it
    // again.
    for (Rigidbody2D* body : engine.FindObjectsOfType<Rigidbody2D>()) {
        body->system_ = this;
        AttachRigidbody(*body);
    }
    for (Collider2D* collider : engine.FindObjectsOfType<Collider2D>()) {
        if (std::find(colliders_.begin(), colliders_.end(), collider) != colliders_.end()) continue;
        collider->system_ = this;
        AttachCollider(*collider);
    }
}

PhysicsSystem::~PhysicsSystem() {
    world_->SetContactListener(nullptr);
    // Colliders and rigid bodies can outlive the system, so their pointers into the world are
    // cleared before the world is freed. With system_ null, a collider looks up the current system
    // again when it is next enabled. Overlaps still in touching_ get no exit calls here.
    for (Collider2D* c : colliders_) {
        c->system_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        rb->system_ = nullptr;
        rb->body_ = nullptr;
    }
}

PhysicsSystem* PhysicsSystem::Current() {
    return Engine::HasInstance() ? Engine::Get().GetSystem<PhysicsSystem>() : nullptr;
}

uint32_t PhysicsSystem::LayerBit(int layer) {
    // The range check comes before the shift because shifting a 32-bit value by 32 or more, or by
    // a negative count, is undefined. Layer 3 gives 8; layers -1 and 32 give 0.
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

int PhysicsSystem::bodyCount() const {
    return world_->GetBodyCount();
}

int PhysicsSystem::awakeBodyCount() const {
    int awake = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake()) ++awake;
    return awake;
}

// --- stepping ------------------------------------------------------------------------------

void PhysicsSystem::OnFixedStep(float fixedDeltaTime) {
    // The negated comparison turns away NaN as well as zero and negative times, none of which
    // ApplyMoves could divide by sensibly.
    if (!(fixedDeltaTime > 0.0f)) return;
    SyncTransforms();
    ApplyMoves(fixedDeltaTime);
    recorder_->SetRecording(true);
    stepping_ = true;
    if (!NeedsSolving()) {
        // Nothing to move: a step of no time only tests the overlaps where the bodies stand.
        world_->Step(0.0f, kVelocityIterations, kPositionIterations);
        stepping_ = false;
        recorder_->SetRecording(false);
        WriteBack();
        DeliverRecordedContacts();
        return;
    }
    // Taken after SyncTransforms, so a teleport does not count as movement by the solver. Entry i
    // belongs to rigidbodies_[i]; the pairing holds because no handler runs until AnyBodyMoved has
    // read the list.
    startPositions_.clear();
    for (const Rigidbody2D* rb : rigidbodies_)
        startPositions_.push_back(FromB2(rb->body_->GetPosition()));
    world_->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    // Box2D tests overlaps before it moves the bodies; a step of no time tests them again where
    // the bodies ended up, so trigger events match the positions the game sees this step. When
    // no body moved, that test would find exactly what the first one found.
    if (AnyBodyMoved())
        world_->Step(0.0f, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    recorder_->SetRecording(false);
    // Writing back before delivery lets handlers see the positions that the overlaps were tested
    // at. It also clears the move targets first, so a target set by a handler survives until the
    // next step.
    WriteBack();
    DeliverRecordedContacts();
}

bool PhysicsSystem::NeedsSolving() const {
    for (const Rigidbody2D* rb : rigidbodies_) {
        if (rb->type_ == BodyType2D::Static) continue;
        const b2Body* body = rb->body_;
        if (!(body->GetLinearVelocity() == b2Vec2_zero)) return true;
        // Bodies that follow their transforms had their velocity zeroed in SyncTransforms, and
        // being awake does not count for them, or they would force a solve for nothing. For the
        // others a move target counts even if the distance left is zero.
        if (!rb->followTransform_ && (rb->moveTarget_ || body->IsAwake())) return true;
    }
    // Two solid shapes can overlap without any velocity, for example after a teleport, and only a
    // real step separates them. Pairs with a sensor never push, so they are passed over.
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
            return true;
    }
    return false;
}

// Comparing positions is enough, since AttachRigidbody makes bodies with fixed rotation and
// contacts cannot turn them.
bool PhysicsSystem::AnyBodyMoved() const {
    for (size_t i = 0; i < rigidbodies_.size(); ++i) {
        if (FromB2(rigidbodies_[i]->body_->GetPosition()) != startPositions_[i]) return true;
    }
    return false;
}

void PhysicsSystem::SyncTransforms() {
    // Box2D's world is locked during a step and does not accept SetTransform then, so a call made
    // from inside one does nothing.
    if (stepping_) return;
    for (Rigidbody2D* rb : rigidbodies_) {
        const Vec2 p = BodyPositionOf(rb->gameObject());
        const float rot = BodyRotationOf(rb->gameObject());
        // A follower is compared with its body's real position, so any push from the solver is
        // undone. Other bodies are compared with the last synced position, so only a change made
        // to the transform counts: if (2, 0) was synced and the transform now says (5, 0), the
        // body is teleported, while a position stored by WriteBack is already synced and leaves it
        // alone.
        const bool moved = rb->followTransform_
                               ? FromB2(rb->body_->GetPosition()) != p || rot != rb->syncedRotation_
                               : p != rb->syncedPosition_ || rot != rb->syncedRotation_;
        if (moved) {
            rb->body_->SetTransform(ToB2(p), rot * kDegToRad);
            if (rb->type_ != BodyType2D::Static) rb->body_->SetAwake(true);
        }
        // A collision can leave velocity on a follower, which would carry it away from its
        // transform in the next step. Setting zero velocity does not wake a sleeping body.
        if (rb->followTransform_ && rb->type_ != BodyType2D::Static)
            rb->body_->SetLinearVelocity(b2Vec2_zero);
        rb->syncedPosition_ = p;
        rb->syncedRotation_ = rot;
    }
    bool staticMoved = false;
    for (Collider2D* c : colliders_) {
        // Colliders without a body of their own sit on a rigid body, which the loop above has
        // already placed.
        if (!c->ownBody_) continue;
        // Walls, cells and doors hardly ever move: their transforms say so without a read.
        const uint64_t version = c->transform().worldVersion();
        if (version == c->syncedVersion_) continue;
        c->syncedVersion_ = version;
        const Vec2 p = BodyPositionOf(c->gameObject());
        const float rot = BodyRotationOf(c->gameObject());
        // A new version does not prove that x, y or rotation changed. Stopping here avoids waking
        // every moving body for nothing.
        if (p == c->syncedPosition_ && rot == c->syncedRotation_) continue;
        c->ownBody_->SetTransform(ToB2(p), rot * kDegToRad);
        c->syncedPosition_ = p;
        c->syncedRotation_ = rot;
        staticMoved = true;
    }
    // A static shape moved onto a sleeping body: the contact is only tested for awake bodies.
    if (staticMoved) WakeAll();
}

void PhysicsSystem::WakeAll() {
    for (Rigidbody2D* rb : rigidbodies_)
        if (rb->type_ != BodyType2D::Static) rb->body_->SetAwake(true);
}

void PhysicsSystem::ApplyMoves(float dt) {
    for (Rigidbody2D* rb : rigidbodies_) {
        if (!rb->moveTarget_ || rb->followTransform_ || rb->type_ == BodyType2D::Static) continue;
        // This velocity covers the whole gap in one step: 0.1 units with dt 0.02 gives 5 units per
        // second. Because it is a velocity and not a teleport, solid shapes in the way can still
        // stop the body short.
        const Vec2 delta = *rb->moveTarget_ - FromB2(rb->body_->GetPosition());
        rb->body_->SetLinearVelocity(ToB2(delta / dt));
    }
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody2D* rb : rigidbodies_) {
        b2Body* body = rb->body_;
        // Done before the type check below, so that targets ApplyMoves skipped, on static bodies
        // and followers, are dropped too and do not take effect later if the body changes kind.
        if (rb->moveTarget_) {
            body->SetLinearVelocity(b2Vec2_zero);  // a walk lasts one step
            rb->moveTarget_.reset();
        }
        if (rb->followTransform_ || rb->type_ == BodyType2D::Static) continue;
        const Vec2 p = FromB2(body->GetPosition());
        // A body that stayed put leaves its transform untouched.
        if (p == rb->syncedPosition_) continue;
        Transform& t = rb->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        // Read back from the transform instead of storing p, because converting to a parent's
        // frame and back can round the value. The next SyncTransforms compares with what the
        // transform returns, and a tiny difference would look like a teleport.
        rb->syncedPosition_ = t.position().xy();
    }
}

// --- membership ----------------------------------------------------------------------------

void PhysicsSystem::AttachCollider(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    GameObject& object = collider.gameObject();
    Rigidbody2D* rb = object.GetComponent<Rigidbody2D>();
    // A Rigidbody2D without a body is not in the world, so the collider gets a static body for
    // now. AttachRigidbody moves it over when the rigid body joins.
    if (rb && !rb->body_) rb = nullptr;

    b2Body* body = rb ? rb->body_ : nullptr;
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        // Storing the pose and version used for the new body keeps the next SyncTransforms from
        // taking it for a moved one.
        collider.syncedPosition_ = BodyPositionOf(object);
        collider.syncedRotation_ = BodyRotationOf(object);
        collider.syncedVersion_ = object.transform().worldVersion();
        def.position = ToB2(collider.syncedPosition_);
        def.angle = collider.syncedRotation_ * kDegToRad;
        body = world_->CreateBody(&def);
        collider.ownBody_ = body;
    }

    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = 0.0f;  // seen from above: sliding along a wall must not slow the walker
    def.restitution = 0.0f;
    def.isSensor = collider.isTrigger_;
    // This pointer is the only way back from a fixture to its collider; queries and the contact
    // recorder both read it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    const Vec3 scale = object.transform().lossyScale();
    collider.fixture_ = collider.CreateFixture(*body, def, {scale.x, scale.y});
    // Counted even when no shape was made, so events recorded for an earlier shape no longer match
    // this collider.
    ++collider.generation_;
    // A new shape's overlaps are tested on the next step only if a body in them is awake.
    if (rb) body->SetAwake(true);
    else if (collider.fixture_) WakeAll();
    // A degenerate shape leaves no empty body behind. The collider still joins the list below,
    // because RebuildCollider ignores colliders that are not in it and a later change of size
    // could then never give it a shape.
    if (!collider.fixture_ && collider.ownBody_) {
        world_->DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    collider.rigidbody_ = rb;
    colliders_.push_back(&collider);
}

void PhysicsSystem::DetachCollider(Collider2D& collider) {
    const auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    // Exits must come from touching_, because recording is off outside a step and the contacts
    // Box2D ends while destroying the fixture are not recorded.
    std::vector<TouchingPair> exits = TakePairsOf(collider);
    if (collider.ownBody_)
        world_->DestroyBody(collider.ownBody_);  // takes the fixture with it
    else if (collider.fixture_)
        collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
    collider.ownBody_ = nullptr;
    collider.fixture_ = nullptr;
    collider.rigidbody_ = nullptr;
    // Delivered last, when the collider is already off the list and its pointers are cleared, so a
    // handler that queries, disables or enables it meets a consistent state.
    for (const TouchingPair& pair : exits) DeliverExit(pair);
}

void PhysicsSystem::RebuildCollider(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) return;
    // The old shape's overlaps exit at once. Those that still hold for the new shape enter again
    // after the next step, so a rebuild inside a trigger is seen as an exit followed by an enter.
    DetachCollider(collider);
    // Asked again because an exit handler may have disabled the collider during the detach.
    if (collider.isActiveAndEnabled()) AttachCollider(collider);
}

void PhysicsSystem::AttachRigidbody(Rigidbody2D& rb) {
    if (rb.body_) return;
    GameObject& object = rb.gameObject();
    b2BodyDef def;
    def.type = ToB2Type(rb.type_);
    rb.syncedPosition_ = BodyPositionOf(object);
    rb.syncedRotation_ = BodyRotationOf(object);
    def.position = ToB2(rb.syncedPosition_);
    def.angle = rb.syncedRotation_ * kDegToRad;
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    // Restores the velocity that DetachRigidbody saved, so disabling and enabling a body does not
    // lose it.
    def.linearVelocity = ToB2(rb.pendingVelocity_);
    rb.body_ = world_->CreateBody(&def);
    rigidbodies_.push_back(&rb);

    // The object's colliders move from their own static bodies onto this one.
    std::vector<Collider2D*> moving;
    // Collected into a separate list because detaching and attaching both edit colliders_ and
    // would break this loop. By now body_ is set, so AttachCollider picks the new body.
    for (Collider2D* c : colliders_)
        if (&c->gameObject() == &object) moving.push_back(c);
    for (Collider2D* c : moving) DetachCollider(*c);
    for (Collider2D* c : moving)
        if (c->isActiveAndEnabled()) AttachCollider(*c);
}

void PhysicsSystem::DetachRigidbody(Rigidbody2D& rb) {
    std::erase(rigidbodies_, &rb);
    if (!rb.body_) return;
    GameObject& object = rb.gameObject();
    std::vector<Collider2D*> moving;
    for (Collider2D* c : colliders_)
        if (&c->gameObject() == &object) moving.push_back(c);
    // Fixtures go before their body: DestroyBody would free them as well and leave each collider's
    // fixture_ pointing at freed memory.
    for (Collider2D* c : moving) DetachCollider(*c);
    rb.pendingVelocity_ = FromB2(rb.body_->GetLinearVelocity());
    world_->DestroyBody(rb.body_);
    // Must be null before the colliders are attached again, since AttachCollider would otherwise
    // put their shapes on the destroyed body.
    rb.body_ = nullptr;
    rb.moveTarget_.reset();
    // Colliders that stay enabled become static colliders of their own.
    if (object.isDestroying()) return;
    for (Collider2D* c : moving)
        if (c->isActiveAndEnabled()) AttachCollider(*c);
}

void PhysicsSystem::ApplyBodyType(Rigidbody2D& rb) {
    // Without a body nothing needs changing; AttachRigidbody reads type_ when it makes one.
    if (!rb.body_) return;
    // Box2D drops the body's contacts without telling the listener; the overlaps that still
    // hold under the new type begin again on the next step.
    std::vector<TouchingPair> exits;
    for (Collider2D* c : colliders_) {
        if (&c->gameObject() != &rb.gameObject()) continue;
        for (const TouchingPair& p : TakePairsOf(*c)) exits.push_back(p);
    }
    rb.body_->SetType(ToB2Type(rb.type_));
    // Held back until the loop over colliders_ is over and the new type is set, because handlers
    // may change that list.
    for (const TouchingPair& pair : exits) DeliverExit(pair);
}

// --- trigger events ------------------------------------------------------------------------

void PhysicsSystem::DeliverRecordedContacts() {
    for (const ContactRecorder::Event& ev : recorder_->TakeEvents()) {
        Collider2D* a = ev.a.Get();
        Collider2D* b = ev.b.Get();
        // Shapes removed or remade since the step are not reported on.
        if (!a || !b || !a->fixture_ || !b->fixture_ || a->generation_ != ev.generationA ||
            b->generation_ != ev.generationB)
            continue;
        // Matched in either order, so one overlap has one entry whichever collider the event names
        // first. A begin for a known pair and an end for an unknown one are both ignored.
        const auto it = std::find_if(touching_.begin(), touching_.end(), [&](const auto& p) {
            return (p.a == a && p.b == b) || (p.a == b && p.b == a);
        });
        if (ev.begin) {
            if (it != touching_.end()) continue;
            // The pair is tracked by id because handlers can grow or shrink touching_, which would
            // invalidate a pointer or iterator into it.
            const uint64_t id = nextPairId_++;
            touching_.push_back({id, a, b});
            DeliverEnter(id);
        } else {
            if (it == touching_.end()) continue;
            const TouchingPair pair = *it;
            // Copied and erased before delivery, so a handler that detaches one of the colliders
            // cannot find the pair and send a second exit.
            touching_.erase(it);
            DeliverExit(pair);
        }
    }
}

std::vector<PhysicsSystem::TouchingPair> PhysicsSystem::TakePairsOf(const Collider2D& collider) {
    std::vector<TouchingPair> out;
    // std::erase_if applies its test exactly once to each element, so copying from inside the
    // predicate takes every removed pair once.
    std::erase_if(touching_, [&](const TouchingPair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        out.push_back(p);
        return true;
    });
    return out;
}

// The pointer is good only until touching_ next changes; look the pair up again after calling any
// handler.
PhysicsSystem::TouchingPair* PhysicsSystem::FindPair(uint64_t pairId) {
    const auto it = std::find_if(touching_.begin(), touching_.end(),
                                 [pairId](const TouchingPair& p) { return p.id == pairId; });
    return it == touching_.end() ? nullptr : &*it;
}

void PhysicsSystem::DeliverEnter(uint64_t pairId) {
    TouchingPair* pair = FindPair(pairId);
    if (!pair) return;
    Collider2D* a = pair->a;
    Collider2D* b = pair->b;
    // Set before the call, so that an overlap ended from inside it still sends this side its exit.
    // If a's handler disables b, a hears enter and exit while b, whose flag is still false, hears
    // neither.
    pair->aEntered = true;
    Notify(*a, *b, true, pairId);
    pair = FindPair(pairId);  // the handlers may have ended the overlap or grown the list
    if (!pair) return;
    pair->bEntered = true;
    Notify(*b, *a, true, pairId);
}

void PhysicsSystem::DeliverExit(const TouchingPair& pair) {
    Handle<Collider2D> a(pair.a);
    Handle<Collider2D> b(pair.b);
    // No id is passed because the pair has already left touching_ and a lookup would stop Notify
    // at once. The handles are tested again for the second side, as the first side's handlers may
    // have destroyed either collider.
    if (pair.aEntered && a && b) Notify(*pair.a, *pair.b, false, std::nullopt);
    if (pair.bEntered && a && b) Notify(*pair.b, *pair.a, false, std::nullopt);
}

bool PhysicsSystem::DeliveryAllowed() const {
    return Engine::HasInstance() && !Engine::Get().tearingDown();
}

void PhysicsSystem::Notify(Collider2D& self, Collider2D& other, bool enter,
                           std::optional<uint64_t> pairId) {
    // While the engine is tearing down, or once it is gone, overlaps are still forgotten but no
    // component is called.
    if (!DeliveryAllowed()) return;
    GameObject& object = self.gameObject();
    Handle<GameObject> objectAlive(&object);
    Handle<Collider2D> otherAlive(&other);
    const size_t count = object.components().size();  // components added meanwhile wait
    // Goes by index because a handler may add or remove components, which can invalidate
    // iterators. The handles are tested before the object is touched in each round.
    for (size_t i = 0; i < count; ++i) {
        // Never reach into an object that is going away, or past an overlap that already ended.
        if (!objectAlive || !otherAlive || object.isDestroying()) return;
        if (pairId && !FindPair(*pairId)) return;
        // Handlers may have removed components, leaving fewer than were counted at the start.
        if (i >= object.components().size()) return;
        Component& component = *object.components()[i];
        if (enter)
            component.OnTriggerEnter2D(other);
        else
            component.OnTriggerExit2D(other);
    }
}

// --- queries -------------------------------------------------------------------------------

std::optional<RaycastHit2D> PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    const Vec2 dir = direction.Normalized();
    // The negated test also rejects a NaN distance. An infinite one passes and is cut to
    // kMaxRayLength below, which keeps the end point finite.
    if (!IsFinite(origin) || !IsFinite(dir) || dir == Vec2{} || !(distance >= 0.0f))
        return std::nullopt;
    // Box2D's ray cast does not report a shape that contains the start point, so that case is
    // answered first, with a zero normal. This call also syncs the transforms, which the cast
    // below relies on.
    if (Collider2D* inside = OverlapPoint(origin, layerMask))
        return RaycastHit2D{Handle<Collider2D>(inside), origin, {}, 0.0f};
    distance = std::min(distance, kMaxRayLength);
    // Box2D needs two distinct end points, and a ray this short has in effect been answered by the
    // point query above.
    if (distance < kMinRayLength) return std::nullopt;

    ClosestHit callback(layerMask);
    world_->RayCast(&callback, ToB2(origin), ToB2(origin + dir * distance));
    if (!callback.hit) return std::nullopt;
    // The fraction is of the shortened distance, and dir has unit length, so the product is in
    // world units: 0.25 of 40 is 10.
    return RaycastHit2D{Handle<Collider2D>(callback.hit), FromB2(callback.hitPoint),
                        FromB2(callback.hitNormal), callback.hitFraction * distance};
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 point, uint32_t layerMask) {
    if (!IsFinite(point)) return nullptr;
    SyncTransforms();
    PointHit callback(ToB2(point), layerMask);
    b2AABB box;
    // The margin gives the search box some area and does not widen the result, since PointHit
    // tests the exact point.
    box.lowerBound = ToB2(point - Vec2{kPointQueryMargin, kPointQueryMargin});
    box.upperBound = ToB2(point + Vec2{kPointQueryMargin, kPointQueryMargin});
    world_->QueryAABB(&callback, box);
    return callback.hit;
}

// --- map helpers ---------------------------------------------------------------------------

GameObject& PhysicsSystem::AddStaticBox(Vec2 center, Vec2 size, int layer, GameObject* parent) {
    GameObject& wall = GameObject::Create("Wall", parent);
    wall.SetLayer(layer);
    // Placed before the collider is added, so that its static body is made at the right spot and
    // needs no later move.
    wall.transform().SetPosition({center.x, center.y, 0.0f});
    wall.AddComponent<BoxCollider2D>(size);
    return wall;
}

GameObject& PhysicsSystem::AddStaticPolygon(const std::vector<Vec2>& points, int layer,
                                            GameObject* parent) {
    Vec2 centre{};
    for (Vec2 p : points) centre += p;
    // The average of the corners: (0, 0), (2, 0), (2, 2) and (0, 2) give (1, 1), and the first
    // corner becomes (-1, -1) locally. An empty list keeps the origin instead of dividing by zero.
    if (!points.empty()) centre = centre / static_cast<float>(points.size());
    // One non-finite point spoils the average. Falling back to the origin keeps the object's
    // position finite, while the point itself still reaches the collider.
    if (!IsFinite(centre)) centre = {};
    std::vector<Vec2> local;
    local.reserve(points.size());
    for (Vec2 p : points) local.push_back(p - centre);

    GameObject& wall = GameObject::Create("Wall", parent);
    wall.SetLayer(layer);
    wall.transform().SetPosition({centre.x, centre.y, 0.0f});
    wall.AddComponent<PolygonCollider2D>(std::move(local));
    return wall;
}

}  // namespace engine
