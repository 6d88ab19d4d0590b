#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Cuts a simple polygon (either winding, no holes) into triangles by ear clipping, appending
/// them to `out` counter-clockwise. Repeated and collinear points are dropped. Returns false,
/// appending nothing, for fewer than three usable points, a polygon without area, a non-finite
/// point or a self-crossing outline.
bool TriangulatePolygon(const std::vector<Vec2>& polygon, std::vector<std::array<Vec2, 3>>& out);

}  // namespace engine
