/*
 * Builds navigation meshes from small floor plans and checks the paths, snapped points, gates and
 * log lines they give. A test turns a NavMeshSource into a NavMesh with NavMesh::Build, then
 * queries it through FindPath and SamplePosition, while PathLength and Clearance reduce a path to
 * one number that can be bounded. Build keeps its results in a cache shared across calls, so a
 * test that counts builds has to clear it first. Gate state belongs to one mesh object and does
 * not carry over to another made from the same map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavTestMaps.h"

namespace {

using engine::NavMesh;
using engine::NavMeshCache;
using engine::NavMeshSettings;
using engine::NavMeshSource;
using engine::Rect;
using engine::Vec2;

// An empty path or a single point gives 0, which passes every upper bound, so callers check the
// path itself first.
float PathLength(const std::vector<Vec2>& path) {
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) total += Vec2::Distance(path[i - 1], path[i]);
    return total;
}

/// Least distance between the path and the rectangle `r` (0 when the path enters it).
float Clearance(const std::vector<Vec2>& path, const Rect& r) {
    // A path of fewer than two points leaves this at 1e9 and would pass a lower bound, so callers
    // rule out an empty path beforehand.
    float least = 1e9f;
    for (size_t i = 1; i < path.size(); ++i)
        for (int k = 0; k <= 200; ++k) {
            // Each leg is sampled at 201 points, ends included: a leg of 10 units is checked every
            // 0.05 units, fine enough for a wall 0.2 thick.
            const Vec2 p = Vec2::Lerp(path[i - 1], path[i], static_cast<float>(k) / 200.0f);
            // Zero while p.x lies within the rectangle's span, otherwise the gap to the nearer
            // side. For r = {3, 2, 2, 6} and p = (2.5, 1), dx is 0.5 and dy is 1, so the distance
            // is about 1.12.
            const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
            const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
            least = std::min(least, std::sqrt(dx * dx + dy * dy));
        }
    return least;
}

TEST(NavMeshTest, PathsGoAroundWallsAndKeepClearOfThem) {
    struct Case {
        const char* name;
        NavMeshSource source;
        Vec2 from, to;
        Rect wall;  // where the path must not go
    };
    // Only the second wall is an obstacle. In the U and the L the rectangle is the part the floor
    // leaves out, so these two cases check that paths do not cut across missing floor.
    const Case cases[] = {
        {"U of rooms", nav_test::UFloor(), {1.5f, 7.0f}, {6.5f, 7.0f}, {3, 2, 2, 6}},
        {"wall in a room", nav_test::RoomWithWall(), {2, 1}, {8, 1}, {4.9f, 0, 0.2f, 4.5f}},
        {"L-shaped polygon", nav_test::LPolygonFloor(), {1, 5.5f}, {5.5f, 1}, {2, 2, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMesh mesh = NavMesh::Build(c.source);
        ASSERT_FALSE(mesh.empty());
        const auto path = mesh.FindPath(c.from, c.to);
        // Three points are the start, at least one corner and the end.
        ASSERT_GE(path.size(), 3u) << "a straight line would go through the wall";
        EXPECT_NEAR(Vec2::Distance(path.front(), c.from), 0.0f, 0.01f);
        EXPECT_NEAR(Vec2::Distance(path.back(), c.to), 0.0f, 0.01f);
        EXPECT_GT(PathLength(path), Vec2::Distance(c.from, c.to) + 0.5f);
        // Agents keep their radius (0.3) from the wall; corners are cut by about a cell.
        EXPECT_GT(Clearance(path, c.wall), 0.2f);
    }
}

TEST(NavMeshTest, UnreachableAndOffMeshEndsGiveNoPath) {
    NavMeshSource islands;
    // The floors end at x 4 and begin again at x 10, so 6 units without floor lie between them.
    islands.floorRects = {{0, 0, 4, 4}, {10, 0, 4, 4}};
    const NavMesh mesh = NavMesh::Build(islands);
    ASSERT_FALSE(mesh.empty());
    EXPECT_TRUE(mesh.FindPath({2, 2}, {12, 2}).empty()) << "no walk joins the islands";
    EXPECT_TRUE(mesh.FindPath({2, 2}, {50, 50}).empty()) << "far off the mesh";
    EXPECT_TRUE(mesh.FindPath({2, 2}, {NAN, 1}).empty());
    EXPECT_EQ(mesh.FindPath({1, 1}, {3, 3}).size(), 2u) << "open floor: start and end only";

    // Points near the mesh snap onto it; the floor's edge is kept an agent radius away.
    const auto inside = mesh.SamplePosition({2, 2}, 0.5f);
    ASSERT_TRUE(inside);
    EXPECT_NEAR(Vec2::Distance(*inside, {2, 2}), 0.0f, 1e-3f);
    // The point is on the floor but inside the 0.3 margin, so it has to move about 0.25 to the
    // right, well within the reach of 1.
    const auto edge = mesh.SamplePosition({0.05f, 2.0f}, 1.0f);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->x, 0.3f, 0.12f);
    // Both islands are 3 units away from x 7, beyond the reach of 1.
    EXPECT_FALSE(mesh.SamplePosition({7, 2}, 1.0f)) << "the gap is wider than the reach";
}

TEST(NavMeshTest, BadInputGivesAnEmptyMeshWithALogLineAndNoCrash) {
    struct Case {
        const char* name;
        NavMeshSource source;
        NavMeshSettings settings;
        const char* logged;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshSource covered = nav_test::RoomWithWall();
    // Spans x -1 to 11 and y -1 to 7, which covers the 10x6 room with a unit to spare on each
    // side.
    covered.obstacleRects.push_back({-1, -1, 12, 8});
    NavMeshSource narrow;
    // A radius of 0.3 taken off both long sides needs 0.6, more than the 0.5 this strip has.
    narrow.floorRects = {{0, 0, 10, 0.5f}};
    // The bow tie's two halves wind in opposite directions, so its signed area is 0, just as for
    // points in a line. It must still be reported as crossing itself, not as degenerate.
    const Case cases[] = {
        {"no floor", {}, {}, "floor is empty"},
        {"flat rectangle", {.floorRects = {{0, 0, 5, 0}}}, {}, "degenerate"},
        {"negative rectangle", {.floorRects = {{0, 0, -3, 3}}}, {}, "degenerate"},
        {"two-point polygon", {.floorPolygons = {{{0, 0}, {4, 4}}}}, {}, "degenerate"},
        {"points in a line", {.floorPolygons = {{{0, 0}, {1, 1}, {3, 3}}}}, {}, "degenerate"},
        {"non-finite point", {.floorPolygons = {{{0, 0}, {4, 0}, {nan, 4}}}}, {}, "degenerate"},
        {"bow tie", {.floorPolygons = {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}}}, {}, "crosses itself"},
        {"narrower than an agent", narrow, {}, "no floor is left"},
        {"all under obstacles", covered, {}, "no floor is left"},
        {"zero cell size", nav_test::UFloor(), {.cellSize = 0.0f}, "bad settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before Build, so a "degenerate" line from one case cannot
        // satisfy the next.
        engine::LogCapture log;
        const NavMesh mesh = NavMesh::Build(c.source, c.settings);
        EXPECT_TRUE(mesh.empty());
        EXPECT_EQ(mesh.polygonCount(), 0);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(mesh.FindPath({1, 1}, {2, 2}).empty());
        EXPECT_FALSE(mesh.SamplePosition({1, 1}, 5.0f));
    }
}

TEST(NavMeshTest, DegeneratePiecesAreSkippedAndTheRestIsBuilt) {
    NavMeshSource source = nav_test::RoomsAndCorridor();
    // One bad piece of each kind: an empty floor rectangle, a polygon of two points and an
    // obstacle of negative width. Each must log its own "skipped" line, hence the count of 3
    // below.
    source.floorRects.push_back({20, 20, 0, 0});
    source.floorPolygons.push_back({{0, 0}, {1, 1}});
    source.obstacleRects.push_back({1, 1, -1, 1});
    engine::LogCapture log;
    const NavMesh mesh = NavMesh::Build(source);
    ASSERT_FALSE(mesh.empty());
    EXPECT_EQ(log.Count("skipped"), 3);
    EXPECT_FALSE(mesh.FindPath({2, 2}, {14, 2}).empty());
}

TEST(NavMeshTest, AMovedMeshKeepsWorking) {
    NavMesh mesh = NavMesh::Build(nav_test::UFloor());
    NavMesh moved = std::move(mesh);
    // A moved-from mesh must read as empty, a promise the type itself has to keep, since the
    // language does not give it.
    EXPECT_TRUE(mesh.empty());
    EXPECT_FALSE(moved.FindPath({1.5f, 7.0f}, {6.5f, 7.0f}).empty());
    moved = NavMesh{};
    EXPECT_TRUE(moved.empty());
}

TEST(NavMeshTest, AMapBuiltBeforeIsMadeFromItsKeptDataWithGatesOfItsOwn) {
    // Any earlier build of this map would leave it in the shared cache, and the first Build below
    // would then not raise the count.
    NavMeshCache::Shared().Clear();
    const NavMeshSource map = nav_test::TwoDoorways();
    const int before = NavMesh::buildCount();
    NavMesh first = NavMesh::Build(map);
    ASSERT_FALSE(first.empty());
    // Closed before the second Build, so that a gate state leaking through the kept data would
    // show up as a closed gate in `second`.
    ASSERT_TRUE(first.SetGateOpen(0, false));
    const NavMesh second = NavMesh::Build(map);
    EXPECT_EQ(NavMesh::buildCount(), before + 1) << "the second load is not built again";

    // Built once, the same mesh: same polygons, same paths; its gate starts open.
    EXPECT_EQ(second.polygonCount(), first.polygonCount());
    EXPECT_EQ(second.settings().cellSize, first.settings().cellSize);
    EXPECT_TRUE(second.gateOpen(0));
    // Both gates must be in the same state before the paths are compared, because the walk from
    // (2, 1) to (2, 5) leads through the gated doorway.
    ASSERT_TRUE(first.SetGateOpen(0, true));
    const std::pair<Vec2, Vec2> walks[] = {
        {{2, 1}, {2, 5}}, {{0.5f, 0.5f}, {9.5f, 5.5f}}, {{8, 5}, {1, 1}}};
    for (const auto& [from, to] : walks) {
        EXPECT_EQ(second.FindPath(from, to), first.FindPath(from, to));
        EXPECT_EQ(second.SamplePosition(from, 1.0f), first.SamplePosition(from, 1.0f));
    }

    // Anything else that goes into a build builds anew, once.
    struct Case {
        const char* name;
        NavMeshSource source;
        NavMeshSettings settings;
    };
    NavMeshSource moreWall = map;
    moreWall.obstacleRects.push_back({5, 0.5f, 0.5f, 0.5f});
    NavMeshSource noGate = map;
    noGate.gates.clear();
    const Case cases[] = {
        {"another obstacle", moreWall, {}},
        {"no gate", noGate, {}},
        {"another agent radius", map, {.agentRadius = 0.2f}},
        {"another cell size", map, {.cellSize = 0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int builds = NavMesh::buildCount();
        const NavMesh mesh = NavMesh::Build(c.source, c.settings);
        EXPECT_FALSE(mesh.empty());
        EXPECT_EQ(NavMesh::buildCount(), builds + 1);
        // The repeat is served from the kept data, so the count stays at builds + 1.
        EXPECT_EQ(NavMesh::Build(c.source, c.settings).polygonCount(), mesh.polygonCount());
        EXPECT_EQ(NavMesh::buildCount(), builds + 1);
    }
    // Kept meshes are told apart by their settings: the thinner agents walk nearer the edge.
    const auto thinEdge = NavMesh::Build(map, {.agentRadius = 0.2f}).SamplePosition({0.05f, 1}, 1);
    // `second` has the default radius: its edge lies near x 0.3 against 0.2 for the thin agents,
    // and half of that difference is enough to pass.
    const auto edge = second.SamplePosition({0.05f, 1}, 1);
    ASSERT_TRUE(thinEdge && edge);
    EXPECT_LT(thinEdge->x, edge->x - 0.05f);

    // Input that gives no mesh is not kept: it is logged again every time.
    engine::LogCapture log;
    NavMesh::Build(NavMeshSource{});
    NavMesh::Build(NavMeshSource{});
    EXPECT_EQ(log.Count("floor is empty"), 2);
}

TEST(NavMeshTest, AClosedGateIsLeftOutOfPathsUntilItOpens) {
    NavMesh mesh = NavMesh::Build(nav_test::TwoDoorways());
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(mesh.gateCount(), 1);
    const Rect gate = nav_test::TwoDoorways().gates[0];
    const Vec2 from{2, 1}, to{2, 5};
    EXPECT_TRUE(mesh.gateOpen(0));
    const auto through = mesh.FindPath(from, to);
    ASSERT_FALSE(through.empty());
    // The straight walk is 4 units, which leaves half a unit for bends.
    EXPECT_LT(PathLength(through), 4.5f);  // straight up the left doorway

    ASSERT_TRUE(mesh.SetGateOpen(0, false));
    EXPECT_FALSE(mesh.gateOpen(0));
    const auto round = mesh.FindPath(from, to);
    ASSERT_FALSE(round.empty());
    // Even straight legs through the middle of the right doorway at (7, 3) are about 5.4 units
    // each, 10.8 together.
    EXPECT_GT(PathLength(round), 10.0f);  // by the right doorway
    EXPECT_GT(Clearance(round, gate), 0.0f);

    // With the only way closed there is no path at all; opening it gives the way back.
    NavMesh corridor = NavMesh::Build(nav_test::CorridorWithGate());
    ASSERT_EQ(corridor.gateCount(), 1);
    ASSERT_FALSE(corridor.FindPath({2, 2}, {14, 2}).empty());
    ASSERT_TRUE(corridor.SetGateOpen(0, false));
    EXPECT_TRUE(corridor.FindPath({2, 2}, {14, 2}).empty());
    EXPECT_FALSE(corridor.FindPath({2, 2}, {6, 2}).empty());  // this side is still walkable
    ASSERT_TRUE(corridor.SetGateOpen(0, true));
    EXPECT_FALSE(corridor.FindPath({2, 2}, {14, 2}).empty());

    // Unknown ids change nothing.
    EXPECT_FALSE(corridor.SetGateOpen(1, false));
    EXPECT_FALSE(corridor.SetGateOpen(-1, false));
    EXPECT_FALSE(NavMesh{}.SetGateOpen(0, false));
    // The gate was left open above, so a refused call that closed it anyway would remove this
    // path.
    EXPECT_FALSE(corridor.FindPath({2, 2}, {14, 2}).empty());
}

}  // namespace
