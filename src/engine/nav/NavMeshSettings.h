#pragma once

namespace engine {

/// How finely a navigation mesh is built. Distances are in world units.
struct NavMeshSettings {
    /// Size of one grid cell across; walls thinner than this may be missed. [> 0]
    float cellSize = 0.1f;
    /// Agents keep this far from walls and from the floor's edge. [>= 0]
    float agentRadius = 0.3f;
    /// Longest polygon edge along the floor's border. [> 0]
    float maxEdgeLength = 12.0f;
    /// How far a simplified border may stray from the cells, in cells. [>= 0]
    float maxSimplificationError = 1.3f;
    /// Cap on grid cells (width x height). A larger floor is built with coarser cells, logged.
    long maxCells = 4'000'000;
};

}  // namespace engine
