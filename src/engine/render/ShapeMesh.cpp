/*
 * Writes shape contours into a vector supplied by the caller, replacing its contents. The point
 * count depends on the segment arguments and not on the size, which lets two contours of different
 * sizes be paired point by point.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

int ShapeMesh::SegmentsForRadius(float pixels) {
    // Three quarters of a point per pixel: radius 40 gives 30 points, while 10 is raised to 12 and
    // 200 is cut to 96.
    return std::clamp(static_cast<int>(pixels * 0.75f), 12, 96);
}

void ShapeMesh::Rectangle(Vec2 h, std::vector<Vec2>& out) {
    out.resize(4);
    out[0] = {-h.x, -h.y};
    out[1] = {h.x, -h.y};
    out[2] = {h.x, h.y};
    out[3] = {-h.x, h.y};
}

void ShapeMesh::RoundedRectangle(Vec2 h, float radius, int segmentsPerCorner, std::vector<Vec2>& out) {
    out.clear();
    h = {std::max(h.x, 0.0f), std::max(h.y, 0.0f)};
    // Half size 50 x 20 with radius 30 gives r = 20, so the short sides become half circles.
    const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    const int n = std::max(segmentsPerCorner, 1);
    // Corner centres, counter-clockwise from the bottom-right, each sweeping a quarter turn.
    const Vec2 centres[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r},
                             {-h.x + r, -h.y + r}};
    constexpr float kQuarter = 1.5707963267948966f;
    for (int c = 0; c < 4; ++c) {
        // Corner 0 starts at -90 degrees, pointing down, and ends at 0, pointing right.
        const float start = (static_cast<float>(c) - 1.0f) * kQuarter;
        // Both ends of the arc are emitted, giving 4 * (n + 1) points; with r = 0 they coincide at
        // the corner but the count stays the same.
        for (int i = 0; i <= n; ++i) {
            const float a = start + kQuarter * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
}

void ShapeMesh::Ellipse(Vec2 radii, int segments, std::vector<Vec2>& out) {
    out.clear();
    segments = std::max(segments, 3);
    constexpr float kTurn = 6.283185307179586f;
    // The angle stops short of a full turn, so the first point isn't repeated at the end.
    for (int i = 0; i < segments; ++i) {
        const float a = kTurn * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({radii.x * std::cos(a), radii.y * std::sin(a)});
    }
}

}  // namespace engine
