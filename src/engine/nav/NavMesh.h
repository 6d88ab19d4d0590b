#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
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

    /// The mesh of `source`. Recast runs once per (source, settings) in a process: a map built
    /// before starts from its kept data (NavMeshCache), into a Detour mesh of its own.
    static NavMesh Build(const NavMeshSource& source, const NavMeshSettings& settings = {});
    /// A mesh over a copy of `data`; empty (logged) when Detour refuses it.
    static NavMesh FromData(const NavMeshData& data);
    /// Recast builds run so far in this process (kept meshes reused are not counted).
    static int buildCount();

    bool empty() const { return !query_; }
    int polygonCount() const { return polygonCount_; }
    const NavMeshSettings& settings() const { return settings_; }

    /// Corners of the shortest path from `from` to `to`, both ends included (each snapped onto
    /// the mesh). Empty when either end is off the mesh or `to` cannot be reached from `from`.
    std::vector<Vec2> FindPath(Vec2 from, Vec2 to) const;
    /// The nearest point of the mesh within `maxDistance` of `point`, if any.
    std::optional<Vec2> SamplePosition(Vec2 point, float maxDistance) const;

    /// Polygon flags: every polygon walks; a closed gate's polygons also carry kClosedFlag,
    /// which every query of the mesh and of the crowd excludes.
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr unsigned short kClosedFlag = 2;

    /// Number of gates the mesh was built with (NavMeshSource::gates).
    int gateCount() const { return static_cast<int>(gatePolys_.size()); }
    /// Opens or closes a gate: a closed gate's polygons are left out of every path and no
    /// agent steps onto them. False (nothing changes) for an unknown id or a gate that kept
    /// no polygon.
    bool SetGateOpen(int gateId, bool open);
    /// True for an open gate; false for a closed or unknown one.
    bool gateOpen(int gateId) const;

    /// Detour objects for the crowd; null for an empty mesh.
    dtNavMesh* detourMesh() const { return mesh_.get(); }
    dtNavMeshQuery* detourQuery() const { return query_.get(); }

private:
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
    std::vector<std::vector<int>> gatePolys_;  // polygon indices (of the one tile) per gate id
    std::vector<bool> gateOpen_;
};

}  // namespace engine
