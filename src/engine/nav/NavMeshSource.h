#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// What a navigation mesh is built from, in world units on the x/y plane: the walkable floor
/// (rooms and corridors, as rectangles or simple polygons in either winding; they may overlap)
/// minus the walls and obstacles standing on it (rectangles or simple polygons). Degenerate
/// pieces are logged and skipped.
struct NavMeshSource {
    std::vector<Rect> floorRects{};
    std::vector<std::vector<Vec2>> floorPolygons{};
    std::vector<Rect> obstacleRects{};
    std::vector<std::vector<Vec2>> obstaclePolygons{};

    bool empty() const { return floorRects.empty() && floorPolygons.empty(); }
};

}  // namespace engine
