#pragma once

namespace engine {

/// How the crowd steers its agents. Ranges are in multiples of each agent's radius; the map's
/// content sets them, since how bosses crowd a door is part of a night's balance.
struct NavCrowdSettings {
    /// Neighbours, wall segments and separation are looked for this far around an agent. A
    /// shorter range is cheaper but changes how agents crowd. [> 0]
    float queryRangeRadii = 12.0f;
    /// How far ahead a path is straightened along the way. [> 0]
    float pathOptimizationRangeRadii = 30.0f;
    /// Strength of the push that keeps neighbours apart. [>= 0]
    float separationWeight = 2.0f;
    /// Obstacle avoidance: velocities sampled per ring, rings, and refinement passes; each pass
    /// samples the rings again around the best velocity so far (5, 2, 2: 22 samples per agent
    /// and step). [divisions 1..32, rings 1..4, depth 1..5]
    int avoidanceDivisions = 5;
    int avoidanceRings = 2;
    int avoidanceDepth = 2;
    /// Preference for the agent's current velocity over the desired one, 0..1.
    float avoidanceVelocityBias = 0.5f;
};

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
    /// The crowd's steering on this mesh.
    NavCrowdSettings crowd{};
};

}  // namespace engine
