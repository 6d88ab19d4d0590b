#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/nav/NavMesh.h"

struct rcPolyMesh;

namespace engine {

/// Runs the Recast pipeline for NavMesh::Build; nothing (the reason logged) for bad input. The
/// floor is rasterised as a thin slab (game x is Recast's x, game y is Recast's z, the floor at
/// height 0), obstacles are cut out, the rest is shrunk by the agent radius and turned into Detour
/// polygons.
class NavMeshBuilder {
public:
    NavMeshBuilder(const NavMeshSource& source, const NavMeshSettings& settings);
    std::optional<NavMeshData> Build();

private:
    using Triangle = std::array<Vec2, 3>;

    bool CollectFloor();
    std::optional<NavMeshData> DetourData(const rcPolyMesh& polys) const;
    /// Indices of the polygons in each gate (by gate id).
    std::vector<std::vector<int>> GatePolygons(const rcPolyMesh& polys) const;

    const NavMeshSource& source_;
    NavMeshSettings settings_;
    std::vector<Triangle> floor_;
    Vec2 min_{}, max_{};
};

}  // namespace engine
