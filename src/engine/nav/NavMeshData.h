#pragma once

#include <vector>

#include "engine/nav/NavMeshSettings.h"

namespace engine {

/// What Recast makes of one map: Detour's tile bytes and what NavMesh keeps beside them. Every
/// NavMesh made from it gets its own copy of the bytes (Detour links polygons and keeps the
/// gates' flags inside them), so one map's data can serve any number of scenes.
struct NavMeshData {
    std::vector<unsigned char> tile{};
    NavMeshSettings settings{};  // as built (the cell size may have been grown)
    int polygonCount = 0;
    std::vector<std::vector<int>> gatePolys{};  // polygon indices of the tile per gate id
};

}  // namespace engine
