/*
 * Turns a list of points into a Box2D polygon fixture, after checking that Box2D can use them. The
 * constructor and SetPoints store points unchecked; the check runs in CreateFixture, on the points
 * after offset and scale. A polygon that passes in local units can therefore still be left out
 * once a small scale shortens its sides.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kMinSide = 0.01f;
constexpr float kMinArea = 1e-4f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points, Vec2 offset)
    : points_(std::move(points)) {
    SetOffset(offset);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    RebuildShape();
}

bool PolygonCollider2D::IsValidPolygon(const std::vector<Vec2>& points, const char** reason) {
    auto fail = [reason](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    const size_t n = points.size();
    if (n < 3 || n > static_cast<size_t>(kMaxPoints)) return fail("needs 3 to 8 points");
    for (Vec2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fail("has a non-finite point");
    float area2 = 0.0f;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        // Looks at the corner at b; the modulo wraps round, so with 4 points the last pass takes
        // points 3, 0 and 1.
        const Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        if (Vec2::Distance(a, b) < kMinSide) return fail("has a side shorter than 0.01");
        // The cross products add up to twice the signed area: the unit square gives 2, which is
        // halved below. The sign depends on the winding, hence the abs.
        area2 += Cross(a, b);
        const float turn = Cross(b - a, c - b);
        const int s = turn > 0.0f ? 1 : (turn < 0.0f ? -1 : 0);
        if (s == 0) return fail("has three points in a line");
        if (sign != 0 && s != sign) return fail("is not convex");
        sign = s;
    }
    if (std::abs(area2) * 0.5f < kMinArea) return fail("has no area");
    return true;
}

b2Fixture* PolygonCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    std::vector<Vec2> scaled;
    scaled.reserve(points_.size());
    // The offset is added before scaling, so it grows with the object: point 2, offset 1 and scale
    // 3 give 9. A negative scale on one axis reverses the winding, which the check accepts.
    for (Vec2 p : points_)
        scaled.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
    const char* reason = "";
    if (!IsValidPolygon(scaled, &reason)) {
        spdlog::warn("PolygonCollider2D on '{}': the polygon {}; the collider is left out",
                     gameObject().Path(), reason);
        return nullptr;
    }
    // The check above has limited the count to kMaxPoints, so this array cannot overflow.
    b2Vec2 vertices[kMaxPoints];
    for (size_t i = 0; i < scaled.size(); ++i) vertices[i].Set(scaled[i].x, scaled[i].y);
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int32>(scaled.size()));
    // Box2D clones the shape while creating the fixture, so a local polygon is enough.
    def.shape = &polygon;
    return body.CreateFixture(&def);
}

}  // namespace engine
