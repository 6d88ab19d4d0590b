#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsSystem;

/// How a body moves. Static bodies never move by physics (walls, cells); kinematic bodies move
/// only by their velocity and push dynamic ones; dynamic bodies are moved by velocity and stopped
/// by what they hit. Box2D forms trigger contacts only when one of the two bodies is dynamic, so
/// moving actors (the player's character, bots, bosses) use dynamic bodies.
enum class BodyType2D { Static, Kinematic, Dynamic };

/// Gives its object's colliders one shared body of the chosen type. Bodies have no gravity and
/// never rotate from physics. Two ways to move one:
///  - MovePosition each fixed step: the body heads for the target during the step and stops at
///    walls (how the player's character walks); physics writes the result to the transform;
///  - followTransform: the owner moves the transform (a navigation agent does) and the body is
///    placed there before every step; physics never writes the transform back.
/// Setting the transform of any body teleports it before the next step.
class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(BodyType2D type = BodyType2D::Dynamic);

    BodyType2D bodyType() const { return type_; }
    /// Changing the type ends the object's trigger overlaps (exits are delivered); those that
    /// still hold under the new type begin again after the next step.
    void SetBodyType(BodyType2D type);
    bool followTransform() const { return followTransform_; }
    /// Follow-transform bodies ignore MovePosition and keep no velocity of their own.
    void SetFollowTransform(bool follow);

    /// Asks the body to be at `target` (world units) at the end of the next fixed step; walls on
    /// the way stop it. Moves of more than 2 units in one step are cut short. Ignored for static
    /// bodies. Call it every fixed step while walking; the body stops when the calls stop.
    void MovePosition(Vec2 target);
    /// Adds `delta` (world units) to the move asked for the next fixed step: from the target
    /// already asked when there is one, else from the body's position. Frames shorter than the
    /// fixed step add up instead of replacing each other, so a walk made of per-frame steps
    /// covers the distance of its frames' time at any frame rate.
    void MoveBy(Vec2 delta);
    /// World position of the body (its object's position while it has no body).
    Vec2 position() const;
    /// Linear velocity in units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// True while the body exists in a physics world.
    bool inWorld() const { return body_ != nullptr; }

    bool Inspect(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    BodyType2D type_;
    bool followTransform_ = false;
    std::optional<Vec2> moveTarget_;
    Vec2 pendingVelocity_{};  // kept while there is no body
    Vec2 syncedPosition_{};   // where the body was last placed or written back
    float syncedRotation_ = 0.0f;
};

}  // namespace engine
