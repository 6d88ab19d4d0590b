/*
 * Turns a local radius and offset into a Box2D circle fixture under the object's scale, and
 * rebuilds the shape only when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kMinRadius = 0.005f;
}

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset) : radius_(radius) {
    SetOffset(offset);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    RebuildShape();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    // A circle can't stretch into an ellipse, so the larger axis scale wins: radius 0.5 at scale
    // (2, -3) gives 1.5.
    const float r = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!std::isfinite(r) || r < kMinRadius) {
        spdlog::warn("CircleCollider2D on '{}': radius {} is too small; the collider is left out",
                     gameObject().Path(), r);
        return nullptr;
    }
    b2CircleShape circle;
    circle.m_radius = r;
    circle.m_p.Set(offset().x * scale.x, offset().y * scale.y);
    // Box2D clones the shape when it creates the fixture, so a local one is enough.
    def.shape = &circle;
    return body.CreateFixture(&def);
}

}  // namespace engine
