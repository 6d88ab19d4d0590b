#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A convex polygon in its object's frame, for wall pieces read from a map. 3 to 8 points in
/// local units, in either winding; the polygon must be convex with a non-zero area and sides of
/// at least 0.01. A polygon that breaks these rules is logged and left out of the world.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr int kMaxPoints = 8;

    explicit PolygonCollider2D(std::vector<Vec2> points = {}, Vec2 offset = {});

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    /// Whether `points` form a polygon this collider accepts; `reason` says why not.
    static bool IsValidPolygon(const std::vector<Vec2>& points, const char** reason = nullptr);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
