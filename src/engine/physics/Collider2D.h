#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class ContactRecorder;
class PhysicsSystem;
class Rigidbody2D;

/// Base of the shapes that take part in 2D physics. A collider lives on the body of the
/// Rigidbody2D of its own object, or, without one, on a static body of its own that follows the
/// object's transform. Its layer is its object's layer. A trigger collider does not block; it
/// reports OnTriggerEnter2D/OnTriggerExit2D to every component of both objects when another
/// collider starts or stops overlapping it (Box2D forms such contacts only when at least one of
/// the two bodies is dynamic). Disabling the collider, deactivating or destroying its object
/// takes it out of the world and reports the exits of the overlaps it had.
///
/// Shape sizes are in the object's local units and are scaled by its scale when the shape is
/// made (on enable and after every change of shape or offset).
class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Centre of the shape relative to the object, in local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    /// The Rigidbody2D whose body carries this collider, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// True while the collider has a shape in a physics world.
    bool inWorld() const { return fixture_ != nullptr; }
    /// Whether `worldPoint` lies inside the shape (false while not in the world).
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Remakes the shape after one of its parameters changed.
    void RebuildShape();
    /// Adds this collider's shape to `body` with the material, filter and user data of `def`.
    /// The shape is placed in the object's local frame, its sizes multiplied by `scale`.
    /// Returns null (after logging why) when the shape is degenerate.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const = 0;

private:
    friend class PhysicsSystem;
    friend class ContactRecorder;

    PhysicsSystem* system_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body made for a collider without a Rigidbody2D
    Rigidbody2D* rigidbody_ = nullptr;
    uint32_t generation_ = 0;  // counts shapes made, so stale contact records are told apart
    Vec2 syncedPosition_{};    // where ownBody_ was last placed
    float syncedRotation_ = 0.0f;
    uint64_t syncedVersion_ = 0;  // the object's Transform::worldVersion() when last placed
    bool isTrigger_ = false;
    Vec2 offset_{};
};

}  // namespace engine
