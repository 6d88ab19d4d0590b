/*
 * Build turns the source into one Detour tile through grids that each feed the next: floor
 * triangles, solid cells, compact cells, regions, contours, polygons. Obstacles and gates act only
 * on the area values of the compact cells, so they must be applied after compacting and before the
 * regions are made. A failed step logs its reason and returns nothing, while a single bad piece of
 * input is skipped. A builder serves one Build, since floor_ is filled but never emptied and the
 * cell size may be changed on the way.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/nav/PolygonTriangulation.h"

namespace engine {
namespace {

constexpr float kCellHeight = 0.1f;  // heights do not matter on a flat floor
constexpr int kWalkableHeight = 10;  // cells of head room (1 unit)
constexpr int kWalkableClimb = 2;    // cells
// The floor lies at height 0, midway in the slab, so a cut from bottom to top takes in every floor
// cell.
constexpr float kSlabBottom = -1.0f;
constexpr float kSlabTop = 1.0f;
// Detour's own limit on the vertices of a polygon.
constexpr int kPolyVerts = 6;
// Isolated regions smaller than this are dropped: 16 cells of 0.1 units are 0.16 square units.
constexpr int kMinRegionCells = 16;
// Regions below this size are joined to a neighbour where possible, which keeps the polygon count
// down.
constexpr int kMergeRegionCells = 400;
// Must differ from both RC_NULL_AREA and RC_WALKABLE_AREA, because GatePolygons knows gate
// polygons by this value alone.
constexpr unsigned char kGateArea = 1;  // Recast area of gate cells; regions split at its border

// Recast objects must go back through their own rcFree calls; these deleters let unique_ptr do so
// on every early return.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Negative sizes are refused too, so code after this check can take x and y as the lowest corner.
bool ValidRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height) && r.width > 0.0f && r.height > 0.0f;
}

std::vector<Vec2> Corners(const Rect& r) {
    // In order round the outline: CutOut needs that order, and CollectFloor splits along the
    // diagonal from corner 0 to corner 2.
    return {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

/// Game point to Recast's coordinates (x, height, z).
void ToRecast(Vec2 p, float height, float* out) {
    out[0] = p.x;
    out[1] = height;
    out[2] = p.y;
}

/// Marks the cells whose centres lie inside `outline` as not walkable.
void CutOut(rcContext& ctx, const std::vector<Vec2>& outline, rcCompactHeightfield& chf) {
    std::vector<float> verts(outline.size() * 3);
    for (size_t i = 0; i < outline.size(); ++i) ToRecast(outline[i], 0.0f, &verts[i * 3]);
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(outline.size()), kSlabBottom,
                         kSlabTop, RC_NULL_AREA, chf);
}

bool Contains(const Rect& r, Vec2 p, float margin) {
    return p.x >= r.x - margin && p.x <= r.x + r.width + margin && p.y >= r.y - margin &&
           p.y <= r.y + r.height + margin;
}

/// Gives the walkable cells whose centres lie in a gate the gate area, so the gate comes out
/// as polygons of its own. Cells already cut out stay cut out.
void MarkGate(const Rect& gate, rcCompactHeightfield& chf) {
    for (int y = 0; y < chf.height; ++y)
        for (int x = 0; x < chf.width; ++x) {
            // With bmin at 0 and cells of 0.1, cell 2 has its centre at 0.25. Grid rows run along
            // Recast's z, which is the game's y.
            const Vec2 centre{chf.bmin[0] + (static_cast<float>(x) + 0.5f) * chf.cs,
                              chf.bmin[2] + (static_cast<float>(y) + 0.5f) * chf.cs};
            if (!Contains(gate, centre, 0.0f)) continue;
            const rcCompactCell& cell = chf.cells[x + y * chf.width];
            // A column's spans lie one after another in the areas array; a column without floor
            // has a count of 0 and is passed over.
            const unsigned first = cell.index, end = first + cell.count;
            for (unsigned i = first; i < end; ++i)
                if (chf.areas[i] != RC_NULL_AREA) chf.areas[i] = kGateArea;
        }
}

}  // namespace

// The source is held by reference and must outlive the builder. The settings are a copy, because
// Build may grow the cell size.
NavMeshBuilder::NavMeshBuilder(const NavMeshSource& source, const NavMeshSettings& settings)
    : source_(source), settings_(settings) {}

bool NavMeshBuilder::CollectFloor() {
    for (size_t i = 0; i < source_.floorRects.size(); ++i) {
        const Rect& r = source_.floorRects[i];
        if (!ValidRect(r)) {
            spdlog::warn("NavMesh: floor rectangle {} ({}, {}, {}x{}) is degenerate; skipped", i,
                         r.x, r.y, r.width, r.height);
            continue;
        }
        const auto c = Corners(r);
        floor_.push_back({c[0], c[1], c[2]});
        floor_.push_back({c[0], c[2], c[3]});
    }
    for (size_t i = 0; i < source_.floorPolygons.size(); ++i) {
        if (!TriangulatePolygon(source_.floorPolygons[i], floor_))
            spdlog::warn(
                "NavMesh: floor polygon {} ({} points) is degenerate or crosses itself; "
                "skipped",
                i, source_.floorPolygons[i].size());
    }
    // Checked before the bounds are taken: without a triangle they would stay inverted, with min_
    // above max_.
    if (floor_.empty()) return false;
    min_ = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // lowest() is the most negative float. min() is the smallest positive one and would give a
    // wrong maximum for a floor lying wholly at negative coordinates.
    max_ = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Triangle& t : floor_)
        for (Vec2 p : t) {
            min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
            max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
        }
    return true;
}

std::optional<NavMeshData> NavMeshBuilder::Build() {
    // The comparisons are negated so that NaN, which fails every comparison, is refused as well.
    if (!(settings_.cellSize > 0.0f) || !(settings_.agentRadius >= 0.0f) ||
        !std::isfinite(settings_.cellSize) || !std::isfinite(settings_.agentRadius)) {
        spdlog::error("NavMesh: bad settings (cell size {}, agent radius {}); mesh left empty",
                      settings_.cellSize, settings_.agentRadius);
        return std::nullopt;
    }
    if (!CollectFloor()) {
        spdlog::warn("NavMesh: the floor is empty; the navigation mesh is empty");
        return std::nullopt;
    }

    // Grid over the floor with a margin of a few cells.
    float cs = settings_.cellSize;
    const float margin = 3.0f * cs;
    const Vec2 extent = max_ - min_ + Vec2{2.0f * margin, 2.0f * margin};
    // Counted in double, so that a huge floor cannot overflow an integer before it is compared
    // with the cap.
    const double cells = std::ceil(extent.x / cs) * std::ceil(extent.y / cs);
    if (cells > static_cast<double>(settings_.maxCells)) {
        // Cells grow along both axes, hence the square root. A 300x300 floor with cells of 0.1
        // takes about 9.04 million cells, 2.26 times a cap of 4 million, so cells grow by about
        // 1.5 to 0.15.
        cs = static_cast<float>(cs * std::sqrt(cells / static_cast<double>(settings_.maxCells)));
        spdlog::warn("NavMesh: floor of {:.0f}x{:.0f} units is large; cells grown to {:.3f}",
                     extent.x, extent.y, cs);
    }
    // Stored back so that DetourData reports the size really used.
    settings_.cellSize = cs;
    float bmin[3], bmax[3];
    // The margin is worked out again from the final cell size, so it stays three cells wide after
    // growing.
    ToRecast(min_ - Vec2{3.0f * cs, 3.0f * cs}, kSlabBottom, bmin);
    ToRecast(max_ + Vec2{3.0f * cs, 3.0f * cs}, kSlabTop, bmax);
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    // False turns off Recast's own logging and timers; failures are reported here instead.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, kCellHeight)) {
        spdlog::error("NavMesh: could not make a {}x{} grid; mesh left empty", width, height);
        return std::nullopt;
    }
    std::vector<float> verts;
    // Nine floats a triangle: corners are not shared, as this rasterising call reads three
    // vertices in a row for each triangle.
    verts.reserve(floor_.size() * 9);
    for (const Triangle& t : floor_)
        for (Vec2 p : t) {
            float v[3];
            ToRecast(p, 0.0f, v);
            verts.insert(verts.end(), v, v + 3);
        }
    // Triangles are declared walkable outright, with no slope test on their normals, so the
    // winding of the floor polygons does not matter.
    const std::vector<unsigned char> areas(floor_.size(), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), areas.data(), static_cast<int>(floor_.size()),
                              *solid, kWalkableClimb)) {
        spdlog::error("NavMesh: rasterising the floor failed; mesh left empty");
        return std::nullopt;
    }

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, kWalkableHeight, kWalkableClimb, *solid, *chf)) {
        spdlog::error("NavMesh: compacting the floor failed; mesh left empty");
        return std::nullopt;
    }
    // The compact grid holds all that the later steps need, so the larger solid one is freed
    // early.
    solid.reset();

    // Walls and obstacles come out before the shrink, so agents keep their radius from them.
    for (size_t i = 0; i < source_.obstacleRects.size(); ++i) {
        Rect r = source_.obstacleRects[i];
        if (!ValidRect(r)) {
            spdlog::warn("NavMesh: obstacle rectangle {} is degenerate; skipped", i);
            continue;
        }
        // Grown by half a cell so that a wall thinner than a cell still blocks its cells.
        r = {r.x - 0.5f * cs, r.y - 0.5f * cs, r.width + cs, r.height + cs};
        // For example, with cell centres at 0.95 and 1.05, a wall from 1.02 to 1.04 holds neither;
        // grown to 0.97 to 1.09 it takes the cell at 1.05.
        CutOut(ctx, Corners(r), *chf);
    }
    for (size_t i = 0; i < source_.obstaclePolygons.size(); ++i) {
        const auto& outline = source_.obstaclePolygons[i];
        if (outline.size() < 3 || !std::all_of(outline.begin(), outline.end(), Finite)) {
            spdlog::warn("NavMesh: obstacle polygon {} is degenerate; skipped", i);
            continue;
        }
        // Polygons are cut as given, without the half cell that rectangles gain.
        CutOut(ctx, outline, *chf);
    }
    // Rounded up, so agents never get less than their radius: 0.25 over cells of 0.1 makes 3
    // cells. The small subtraction keeps a quotient a hair above a whole number from costing an
    // extra cell.
    const int radiusCells = static_cast<int>(std::ceil(settings_.agentRadius / cs - 1e-4f));
    if (radiusCells > 0 && !rcErodeWalkableArea(&ctx, radiusCells, *chf)) {
        spdlog::error("NavMesh: shrinking by the agent radius failed; mesh left empty");
        return std::nullopt;
    }
    for (size_t i = 0; i < source_.gates.size(); ++i) {
        if (!ValidRect(source_.gates[i])) {
            spdlog::warn("NavMesh: gate {} is degenerate; it holds no polygon", i);
            continue;
        }
        // Has to precede the region step, which splits where the area value changes; marked later,
        // a gate would be part of the floor polygons around it.
        MarkGate(source_.gates[i], *chf);
    }
    // The regions grow from the distance field, so it must be built first. The border size is 0
    // because the whole map is a single tile.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, kMinRegionCells, kMergeRegionCells)) {
        spdlog::error("NavMesh: partitioning the floor failed; mesh left empty");
        return std::nullopt;
    }

    std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
    // Recast wants this in cells: 12 units over cells of 0.1 are about 120. The simplification
    // error is in cells already and is passed unchanged.
    const int maxEdge = static_cast<int>(settings_.maxEdgeLength / cs);
    if (!contours ||
        !rcBuildContours(&ctx, *chf, settings_.maxSimplificationError, maxEdge, *contours)) {
        spdlog::error("NavMesh: tracing the floor's outline failed; mesh left empty");
        return std::nullopt;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, kPolyVerts, *polys)) {
        spdlog::error("NavMesh: making polygons failed; mesh left empty");
        return std::nullopt;
    }
    // Detour refuses an empty mesh, so this case is caught here, where the likely cause can be
    // named.
    if (polys->npolys == 0) {
        spdlog::warn(
            "NavMesh: no floor is left once walls and an agent radius of {} are taken "
            "away; the navigation mesh is empty",
            settings_.agentRadius);
        return std::nullopt;
    }
    std::optional<NavMeshData> data = DetourData(*polys);
    if (data)
        spdlog::info("NavMesh: built {} polygons over {:.1f}x{:.1f} units (cell {:.2f})",
                     polys->npolys, max_.x - min_.x, max_.y - min_.y, cs);
    return data;
}

std::optional<NavMeshData> NavMeshBuilder::DetourData(const rcPolyMesh& polys) const {
    // Detour keeps vertex indices in 16 bits and refuses this many; testing first gives the log a
    // clear reason.
    if (polys.nverts >= 0xffff) {
        spdlog::error("NavMesh: {} vertices are more than one mesh holds; mesh left empty",
                      polys.nverts);
        return std::nullopt;
    }
    // Recast leaves the flags for the caller to fill, and a query filter passes only polygons that
    // carry one of its include flags. The write works on a const mesh because only its pointers
    // are const, not what they point to.
    for (int i = 0; i < polys.npolys; ++i)
        polys.flags[i] = polys.areas[i] != RC_NULL_AREA ? NavMesh::kWalkFlag : 0;

    // Zeroed fields mean no detail mesh and no off-mesh links; Detour then makes plain detail
    // triangles from the polygons.
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    // Detour takes world units where Recast took cells: 10 cells of 0.1 are 1 unit of head room.
    params.walkableHeight = kWalkableHeight * kCellHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = kWalkableClimb * kCellHeight;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = polys.cs;
    params.ch = polys.ch;
    // The tree lets Detour find the polygons near a point without testing the whole tile.
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) {
        spdlog::error("NavMesh: Detour refused the polygons; mesh left empty");
        return std::nullopt;
    }
    NavMeshData data;
    data.tile.assign(bytes, bytes + size);
    // The bytes came from Detour's allocator and must return to it; the vector already has its own
    // copy.
    dtFree(bytes);
    data.settings = settings_;
    data.polygonCount = polys.npolys;
    // Detour keeps the polygons in Recast's order, so an index found here names the same polygon
    // in the tile.
    data.gatePolys = GatePolygons(polys);
    return data;
}

std::vector<std::vector<int>> NavMeshBuilder::GatePolygons(const rcPolyMesh& polys) const {
    // One slot for each gate, degenerate ones included, so that a position in the result is always
    // the gate id.
    std::vector<std::vector<int>> out(source_.gates.size());
    for (int i = 0; i < polys.npolys; ++i) {
        if (polys.areas[i] != kGateArea) continue;
        // The polygon's vertex average, in world units.
        const unsigned short* poly = &polys.polys[static_cast<size_t>(i) * 2 * polys.nvp];
        Vec2 sum{};
        int count = 0;
        // A polygon takes 2 * nvp entries, its vertices and then its neighbours, so with 6
        // vertices polygon 2 starts at entry 24. Unused vertex slots hold RC_MESH_NULL_IDX and end
        // the walk.
        for (int j = 0; j < polys.nvp && poly[j] != RC_MESH_NULL_IDX; ++j, ++count) {
            const unsigned short* v = &polys.verts[static_cast<size_t>(poly[j]) * 3];
            sum = sum + Vec2{polys.bmin[0] + static_cast<float>(v[0]) * polys.cs,
                             polys.bmin[2] + static_cast<float>(v[2]) * polys.cs};
        }
        if (count == 0) continue;
        const Vec2 centre{sum.x / static_cast<float>(count), sum.y / static_cast<float>(count)};
        // A cell of slack is allowed because vertices sit on cell corners, not on the gate's exact
        // edge. The first gate that fits takes the polygon, so none is listed under two gates.
        for (size_t g = 0; g < source_.gates.size(); ++g)
            if (ValidRect(source_.gates[g]) && Contains(source_.gates[g], centre, polys.cs)) {
                out[g].push_back(i);
                break;
            }
    }
    for (size_t g = 0; g < out.size(); ++g)
        if (out[g].empty() && ValidRect(source_.gates[g]))
            spdlog::warn("NavMesh: gate {} covers no walkable floor; closing it blocks nothing",
                         g);
    return out;
}

}  // namespace engine
