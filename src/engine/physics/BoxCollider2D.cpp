/*
 * Turns a local size and offset into a Box2D polygon fixture under the object's scale, and
 * rebuilds the shape only when the size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kMinSide = 0.01f;
}

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) : size_(size) {
    SetOffset(offset);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    RebuildShape();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    // The absolute value lets a mirrored object keep a positive width: size 2 at scale -3 gives 6.
    const float w = std::abs(size_.x * scale.x);
    const float h = std::abs(size_.y * scale.y);
    if (!std::isfinite(w) || !std::isfinite(h) || w < kMinSide || h < kMinSide) {
        spdlog::warn("BoxCollider2D on '{}': size {}x{} is too small; the collider is left out",
                     gameObject().Path(), w, h);
        return nullptr;
    }
    b2PolygonShape box;
    // SetAsBox takes half extents. The offset keeps the scale's sign, so it mirrors with the
    // object.
    box.SetAsBox(w * 0.5f, h * 0.5f, b2Vec2(offset().x * scale.x, offset().y * scale.y), 0.0f);
    def.shape = &box;
    return body.CreateFixture(&def);
}

}  // namespace engine
