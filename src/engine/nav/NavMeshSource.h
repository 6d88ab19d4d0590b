#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// What a navigation mesh is built from, in world units on the x/y plane: the walkable floor
/// (rooms and corridors, as rectangles or simple polygons in either winding; they may overlap)
/// minus the walls and obstacles standing on it (rectangles or simple polygons). Degenerate
/// pieces are logged and skipped.
///
/// Gates are rectangles of the floor (a doorway, say) that become polygons of their own, so
/// they can be closed and opened while the map runs (NavigationSystem::SetGateOpen); a gate's
/// id is its index in `gates`. A gate should span its passage from wall to wall and be deep
/// enough (a few cells) to keep a cell row after the agent-radius shrink; gates should not
/// touch each other. Every gate starts open.
struct NavMeshSource {
    std::vector<Rect> floorRects{};
    std::vector<std::vector<Vec2>> floorPolygons{};
    std::vector<Rect> obstacleRects{};
    std::vector<std::vector<Vec2>> obstaclePolygons{};
    std::vector<Rect> gates{};

    bool empty() const { return floorRects.empty() && floorPolygons.empty(); }
};

}  // namespace engine
