#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// The walkable part of a map as a navigation mesh (Recast built, Detour queried), in world
/// units on the x/y plane. Made when a map loads; bad input (an empty floor, only degenerate
/// pieces, a floor too narrow for the agents) gives an empty mesh and a log line, never a crash.
/// On an empty mesh every query finds nothing and agents stand still. Queries snap points that
/// lie within 2 units of the mesh onto it.
class NavMesh {
public:
    /// An empty mesh.
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&& other) noexcept;
    NavMesh& operator=(NavMesh&& other) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    static NavMesh Build(const NavMeshSource& source, const NavMeshSettings& settings = {});

    bool empty() const { return !query_; }
    int polygonCount() const { return polygonCount_; }
    const NavMeshSettings& settings() const { return settings_; }

    /// Corners of the shortest path from `from` to `to`, both ends included (each snapped onto
    /// the mesh). Empty when either end is off the mesh or `to` cannot be reached from `from`.
    std::vector<Vec2> FindPath(Vec2 from, Vec2 to) const;
    /// The nearest point of the mesh within `maxDistance` of `point`, if any.
    std::optional<Vec2> SamplePosition(Vec2 point, float maxDistance) const;

    /// Detour objects for the crowd; null for an empty mesh.
    dtNavMesh* detourMesh() const { return mesh_.get(); }
    dtNavMeshQuery* detourQuery() const { return query_.get(); }

private:
    friend class NavMeshBuilder;

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    NavMeshSettings settings_;
    int polygonCount_ = 0;
};

}  // namespace engine
