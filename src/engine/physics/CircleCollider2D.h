#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle in its object's frame. `radius` is in local units (scaled by the larger of the
/// object's x and y scale) and must be at least 0.005.
class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {});

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;

private:
    float radius_;
};

}  // namespace engine
