/*
 * Holds what game code asks of a body and leaves creating and stepping it to PhysicsSystem. Move
 * requests are only stored in moveTarget_, while a velocity also goes straight to the body when
 * there is one. Getters read the live body, or else the transform and pendingVelocity_, so they
 * work without a world.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::IsFinite;
using physics_detail::ToB2;

namespace {
const char* BodyTypeName(BodyType2D type) {
    switch (type) {
        case BodyType2D::Static:
            return "Static";
        case BodyType2D::Kinematic:
            return "Kinematic";
        case BodyType2D::Dynamic:
            return "Dynamic";
    }
    return "Static";
}
}  // namespace

Rigidbody2D::Rigidbody2D(BodyType2D type) : type_(type) {}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    // Setting the same type again must not reach ApplyBodyType, since a type change ends the
    // current overlaps.
    if (type == type_) return;
    type_ = type;
    if (system_) system_->ApplyBodyType(*this);
}

void Rigidbody2D::SetFollowTransform(bool follow) {
    followTransform_ = follow;
}

void Rigidbody2D::MovePosition(Vec2 target) {
    // A rejected target leaves an earlier request standing.
    if (type_ == BodyType2D::Static || !IsFinite(target)) return;
    moveTarget_ = target;
}

void Rigidbody2D::MoveBy(Vec2 delta) {
    if (type_ == BodyType2D::Static || !IsFinite(delta)) return;
    // Starting from the pending target makes calls add up: from x = 1, two moves of 0.25 ask for
    // 1.25, then 1.5.
    const Vec2 from = moveTarget_ ? *moveTarget_ : position();
    moveTarget_ = from + delta;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!IsFinite(velocity)) return;
    pendingVelocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

bool Rigidbody2D::Inspect(nlohmann::json& out) const {
    const Vec2 p = position();
    const Vec2 v = velocity();
    out["bodyType"] = BodyTypeName(type_);
    out["followTransform"] = followTransform_;
    out["position"] = {p.x, p.y};
    out["velocity"] = {v.x, v.y};
    return true;
}

void Rigidbody2D::OnEnable() {
    // Current() may be null; the body is then not attached here.
    if (!system_) system_ = PhysicsSystem::Current();
    if (system_) system_->AttachRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->DetachRigidbody(*this);
}

}  // namespace engine
