#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Outlines of the basic shapes as closed convex contours around the origin, counter-clockwise.
/// An outline of thickness t is drawn as the band between a contour and the same contour shrunk
/// by t, which has the same number of points.
struct ShapeMesh {
    /// Points per full circle for a radius of `pixels` on screen: 12..96.
    static int SegmentsForRadius(float pixels);
    static void Rectangle(Vec2 halfSize, std::vector<Vec2>& out);
    /// `radius` is clamped to half the shorter side; `segmentsPerCorner` >= 1.
    static void RoundedRectangle(Vec2 halfSize, float radius, int segmentsPerCorner,
                                 std::vector<Vec2>& out);
    static void Ellipse(Vec2 radii, int segments, std::vector<Vec2>& out);
};

}  // namespace engine
