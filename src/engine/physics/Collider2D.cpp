/*
 * Turns changes to a collider's settings and enabled state into calls on the physics system, which
 * alone makes and removes the shape. Setters store the new value before the rebuild, which reads
 * it back from the collider.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    RebuildShape();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    RebuildShape();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!fixture_ || !physics_detail::IsFinite(worldPoint)) return false;
    // The object may have moved since the last step, so its body is placed first.
    system_->SyncTransforms();
    return fixture_ && fixture_->TestPoint(physics_detail::ToB2(worldPoint));
}

void Collider2D::OnEnable() {
    if (!system_) system_ = PhysicsSystem::Current();
    if (system_) system_->AttachCollider(*this);
}

void Collider2D::OnDisable() {
    if (system_) system_->DetachCollider(*this);
}

void Collider2D::RebuildShape() {
    if (system_ && isActiveAndEnabled()) system_->RebuildCollider(*this);
}

}  // namespace engine
