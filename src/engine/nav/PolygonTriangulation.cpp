/*
 * Cleans an outline, settles its winding as counter-clockwise, then cuts off one convex corner at
 * a time until three points remain. Every geometric test rests on the sign of Cross, so the corner
 * loop depends on the winding being settled first. Triangles gather in a local list and reach the
 * caller's vector only at the end, so a failure leaves it as it was.
 */
#include "engine/nav/PolygonTriangulation.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-7f;

// Twice the signed area of triangle o, a, b: positive when it turns counter-clockwise. For (0,0),
// (1,0), (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool InsideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= -kEpsilon && Cross(b, c, p) >= -kEpsilon &&
           Cross(c, a, p) >= -kEpsilon;
}

// True only for a proper crossing, with each segment's ends on opposite sides of the other;
// touching ends and collinear overlaps don't count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > kEpsilon && d2 < -kEpsilon) || (d1 < -kEpsilon && d2 > kEpsilon)) &&
           ((d3 > kEpsilon && d4 < -kEpsilon) || (d3 < -kEpsilon && d4 > kEpsilon));
}

bool SelfCrossing(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours share a point
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

}  // namespace

bool TriangulatePolygon(const std::vector<Vec2>& polygon, std::vector<std::array<Vec2, 3>>& out) {
    std::vector<Vec2> pts;
    pts.reserve(polygon.size());
    for (Vec2 p : polygon) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (pts.empty() || Vec2::Distance(pts.back(), p) > 1e-6f) pts.push_back(p);
    }
    while (pts.size() > 1 && Vec2::Distance(pts.front(), pts.back()) <= 1e-6f) pts.pop_back();
    if (pts.size() < 3) return false;

    float area2 = 0.0f;
    // Shoelace sum, twice the signed area: a counter-clockwise unit square gives 2, a clockwise
    // one -2.
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        area2 += a.x * b.y - a.y * b.x;
    }
    if (std::abs(area2) < 1e-6f) return false;
    if (area2 < 0.0f) std::vector<Vec2>(pts.rbegin(), pts.rend()).swap(pts);
    if (SelfCrossing(pts)) return false;

    std::vector<std::array<Vec2, 3>> tris;
    std::vector<Vec2> ring = pts;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            const float turn = Cross(a, b, c);
            if (std::abs(turn) <= kEpsilon) {  // collinear point: drop it, no triangle
                ring.erase(ring.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            if (turn < 0.0f) continue;  // reflex corner
            bool blocked = false;
            // Another ring point inside or on the triangle means that cutting here could cover
            // ground outside the polygon.
            for (size_t k = 0; k < n && !blocked; ++k) {
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                blocked = InsideOrOnTriangle(ring[k], a, b, c);
            }
            if (blocked) continue;
            tris.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        // No corner could be removed, so the ring would never shrink and the loop would not end.
        if (!clipped) return false;
    }
    // The last three points can be collinear, and then they add no triangle.
    if (ring.size() == 3 && std::abs(Cross(ring[0], ring[1], ring[2])) > kEpsilon)
        tris.push_back({ring[0], ring[1], ring[2]});
    if (tris.empty()) return false;
    out.insert(out.end(), tris.begin(), tris.end());
    return true;
}

}  // namespace engine
