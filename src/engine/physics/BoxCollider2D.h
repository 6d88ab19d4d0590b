#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// An axis-aligned box in its object's frame (turned with the object's rotation).
/// `size` is the full width and height in local units; each side must be at least 0.01.
class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f}, Vec2 offset = {});

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;

private:
    Vec2 size_;
};

}  // namespace engine
