/*
 * Wraps a Detour mesh and its query object for path finding, point snapping and gates on a flat
 * map. Build takes kept data from the cache or runs the builder, and both ways end in FromData,
 * which copies the bytes into a mesh of its own. Queries go through Nearest and OpenFilter, so the
 * flags that SetGateOpen writes take effect on the next query without a rebuild. World x/y is
 * Detour's x/z, with height 0.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {
namespace {

// Limits the stack buffers in FindPath. A route through more polygons than this stops short of its
// end polygon, and FindPath then returns no path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr float kSnapDistance = 2.0f;
constexpr int kQueryNodes = 4096;

std::atomic<int> builds{0};

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// Walkable polygons that are not in a closed gate.
dtQueryFilter OpenFilter() {
    dtQueryFilter filter;
    // Detour accepts a polygon that shares a bit with the include flags and none with the exclude
    // flags. An open polygon has flags 1 and passes; a closed one has 3 and is refused because of
    // bit 2.
    filter.setIncludeFlags(NavMesh::kWalkFlag);
    filter.setExcludeFlags(NavMesh::kClosedFlag);
    return filter;
}

/// Nearest open polygon within `reach` units across of `p`, with the point on it.
dtPolyRef Nearest(const dtNavMeshQuery& query, Vec2 p, float reach, float* onMesh) {
    const float centre[3] = {p.x, 0.0f, p.y};
    const float halfExtents[3] = {reach, 1.0f, reach};
    const dtQueryFilter filter = OpenFilter();
    // Detour reports success even when the box holds no polygon, leaving the reference 0, so
    // callers test for 0 in both cases.
    dtPolyRef ref = 0;
    if (dtStatusFailed(query.findNearestPoly(centre, halfExtents, &filter, &ref, onMesh))) return 0;
    return ref;
}

}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() {
    query_.reset();  // the query points into the mesh
    mesh_.reset();
}
NavMesh::NavMesh(NavMesh&& other) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&& other) noexcept {
    if (this == &other) return *this;
    // The old query must go before the mesh it points into is replaced. The gate lists of `other`
    // are cleared below so that it reports no gates.
    query_.reset();
    mesh_ = std::move(other.mesh_);
    query_ = std::move(other.query_);
    settings_ = other.settings_;
    polygonCount_ = other.polygonCount_;
    other.polygonCount_ = 0;
    gatePolys_ = std::move(other.gatePolys_);
    gateOpen_ = std::move(other.gateOpen_);
    other.gatePolys_.clear();
    other.gateOpen_.clear();
    return *this;
}

NavMesh NavMesh::Build(const NavMeshSource& source, const NavMeshSettings& settings) {
    NavMeshCache& cache = NavMeshCache::Shared();
    std::string key = NavMeshCache::KeyOf(source, settings);
    if (const auto kept = cache.Find(key)) {
        spdlog::debug("NavMesh: {} polygons kept from an earlier build of this map",
                      kept->polygonCount);
        return FromData(*kept);
    }
    ++builds;
    std::optional<NavMeshData> data = NavMeshBuilder(source, settings).Build();
    if (!data) return NavMesh{};
    auto shared = std::make_shared<const NavMeshData>(std::move(*data));
    NavMesh mesh = FromData(*shared);
    // Only a usable mesh is kept, so a failed map is built and counted again on the next call.
    if (!mesh.empty()) cache.Keep(std::move(key), std::move(shared));
    return mesh;
}

int NavMesh::buildCount() {
    return builds.load();
}

NavMesh NavMesh::FromData(const NavMeshData& data) {
    NavMesh mesh;
    const int size = static_cast<int>(data.tile.size());
    // Must come from dtAlloc: with DT_TILE_FREE_DATA the mesh takes over the buffer and releases
    // it with Detour's own free. The copy also keeps gate changes out of the shared cached data.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(data.tile.size(), DT_ALLOC_PERM));
    if (!bytes) {
        spdlog::error("NavMesh: no memory for {} bytes of polygons; mesh left empty", size);
        return mesh;
    }
    std::memcpy(bytes, data.tile.data(), data.tile.size());
    std::unique_ptr<dtNavMesh, MeshDeleter> nav(dtAllocNavMesh());
    if (!nav || dtStatusFailed(nav->init(bytes, size, DT_TILE_FREE_DATA))) {
        // After a failed init the buffer still belongs to this function. Past this point `nav`
        // owns it, so the later error return must not free it.
        dtFree(bytes);
        spdlog::error("NavMesh: Detour could not load the polygons; mesh left empty");
        return mesh;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(nav.get(), kQueryNodes))) {
        spdlog::error("NavMesh: could not make a query; mesh left empty");
        return mesh;
    }
    // Members are filled only once both objects work, so a non-null query_, which empty() tests,
    // implies a mesh.
    mesh.mesh_ = std::move(nav);
    mesh.query_ = std::move(query);
    mesh.settings_ = data.settings;
    mesh.polygonCount_ = data.polygonCount;
    mesh.gatePolys_ = data.gatePolys;
    mesh.gateOpen_.assign(mesh.gatePolys_.size(), true);
    return mesh;
}

std::vector<Vec2> NavMesh::FindPath(Vec2 from, Vec2 to) const {
    if (empty() || !Finite(from) || !Finite(to)) return {};
    float start[3], end[3];
    const dtPolyRef startRef = Nearest(*query_, from, kSnapDistance, start);
    const dtPolyRef endRef = Nearest(*query_, to, kSnapDistance, end);
    if (!startRef || !endRef) return {};

    const dtQueryFilter filter = OpenFilter();
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPathPolys);
    // When the goal can't be reached, Detour still succeeds with a path to the closest polygon it
    // found. Comparing the last polygon with endRef rejects such partial paths.
    if (dtStatusFailed(status) || polyCount == 0 || polys[polyCount - 1] != endRef) return {};

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, polys, polyCount, corners, nullptr,
                                                nullptr, &cornerCount, kMaxCorners)))
        return {};
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) out.push_back({corners[i * 3], corners[i * 3 + 2]});
    return out;
}

std::optional<Vec2> NavMesh::SamplePosition(Vec2 point, float maxDistance) const {
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (empty() || !Finite(point) || !(maxDistance >= 0.0f)) return std::nullopt;
    float onMesh[3];
    // The minimum keeps the search box from having zero size when maxDistance is 0.
    if (!Nearest(*query_, point, std::max(maxDistance, 1e-3f), onMesh)) return std::nullopt;
    const Vec2 found{onMesh[0], onMesh[2]};
    // Nearest searches a square, whose corners lie farther away than maxDistance. With a limit of
    // 2, a point offset by (1.9, 1.9) is inside the box but about 2.69 away, so it is rejected
    // here.
    if (Vec2::Distance(found, point) > maxDistance + 1e-4f) return std::nullopt;
    return found;
}

bool NavMesh::SetGateOpen(int gateId, bool open) {
    if (empty() || gateId < 0 || gateId >= gateCount() || gatePolys_[gateId].empty())
        return false;
    // The const reference selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh& constMesh = *mesh_;
    const dtMeshTile* tile = constMesh.getTile(0);
    if (!tile || !tile->header) return false;
    const dtPolyRef base = mesh_->getPolyRefBase(tile);
    const unsigned short flags =
        open ? kWalkFlag : static_cast<unsigned short>(kWalkFlag | kClosedFlag);
    for (int index : gatePolys_[gateId])
        mesh_->setPolyFlags(base | static_cast<dtPolyRef>(index), flags);
    gateOpen_[gateId] = open;
    return true;
}

bool NavMesh::gateOpen(int gateId) const {
    return gateId >= 0 && gateId < gateCount() && gateOpen_[gateId];
}

}  // namespace engine
