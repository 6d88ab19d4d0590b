// Physics and path finding on a night-sized map.
//  - one navigation update of 20 agents walking between the rooms of a 10-room map
//    (target: under 0.2 ms);
//  - one path query from one end of that map to the other (target: under 50 us);
//  - one physics step with 50 colliders: walls, trigger cells and walking actors
//    (target: under 0.1 ms);
//  - building the 10-room mesh from scratch (Recast), as done the first time a map loads in a
//    process (no target);
//  - making that mesh again from the data kept by the first build, as every later load does.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::NavMeshSource;
using engine::Rect;
using engine::Vec2;

constexpr float kStep = 0.02f;
constexpr int kColumns = 5;
constexpr int kRows = 2;
constexpr float kRoomSize = 8.0f;
constexpr float kPitch = 10.0f;  // rooms are 2 units apart, joined by corridors 1.5 wide

Vec2 RoomCentre(int room) {
    const int col = room % kColumns, row = room / kColumns;
    return {col * kPitch + kRoomSize * 0.5f, row * kPitch + kRoomSize * 0.5f};
}

/// Ten 8x8 rooms in a 5x2 grid, each joined to its neighbours by a corridor, with a pillar and
/// a partition wall in every room.
NavMeshSource TenRoomMap() {
    NavMeshSource map;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const float x = col * kPitch, y = row * kPitch;
            map.floorRects.push_back({x, y, kRoomSize, kRoomSize});
            if (col + 1 < kColumns)
                map.floorRects.push_back({x + kRoomSize, y + 3.25f, 2.0f, 1.5f});
            if (row + 1 < kRows) map.floorRects.push_back({x + 3.25f, y + kRoomSize, 1.5f, 2.0f});
            map.obstacleRects.push_back({x + 1.5f, y + 1.5f, 1.0f, 1.0f});
            map.obstacleRects.push_back({x + 5.5f, y + 2.0f, 0.2f, 5.0f});
        }
    return map;
}

void BM_NavAgents20Update(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    Engine engine{EngineConfig{.seed = 7}};
    auto& nav = engine.AddSystem<engine::NavigationSystem>();
    if (!nav.BuildNavMesh(TenRoomMap())) {
        state.SkipWithError("mesh did not build");
        return;
    }
    struct Walk {
        engine::NavMeshAgent* agent;
        Vec2 target;
    };
    std::vector<Walk> walks;
    auto& random = engine.random();
    auto pickTarget = [&] {
        const Vec2 c = RoomCentre(random.Range(0, kColumns * kRows));
        return c + Vec2{random.Range(-2.5f, 2.5f), random.Range(-2.5f, 2.5f)};
    };
    for (int i = 0; i < 20; ++i) {
        auto& object = GameObject::Create("Bot");
        const Vec2 start = RoomCentre(i % (kColumns * kRows)) + Vec2{0.0f, 2.5f};
        object.transform().SetPosition({start.x, start.y, 0.0f});
        walks.push_back({&object.AddComponent<engine::NavMeshAgent>(), pickTarget()});
    }
    long arrivals = 0;
    auto frame = [&] {
        for (Walk& w : walks) {
            if (Vec2::Distance(w.agent->transform().position().xy(), w.target) < 0.5f) {
                w.target = pickTarget();
                ++arrivals;
            }
            w.agent->SetDestination(w.target);  // every frame, as the bosses do
        }
        nav.OnFixedStep(kStep);
    };
    for (int i = 0; i < 200; ++i) frame();  // paths found, agents spread out
    arrivals = 0;
    for (auto _ : state) frame();
    state.counters["arrivals"] = static_cast<double>(arrivals);
}
BENCHMARK(BM_NavAgents20Update)->Unit(benchmark::kMicrosecond);

void BM_NavPathAcrossMap(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    const engine::NavMesh mesh = engine::NavMesh::Build(TenRoomMap());
    const Vec2 from{0.8f, 0.8f};
    const Vec2 to{(kColumns - 1) * kPitch + 7.2f, kPitch + 7.2f};
    size_t corners = 0;
    for (auto _ : state) {
        auto path = mesh.FindPath(from, to);
        corners = path.size();
        benchmark::DoNotOptimize(path);
    }
    if (corners == 0) state.SkipWithError("no path across the map");
    state.counters["corners"] = static_cast<double>(corners);
    state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_NavPathAcrossMap)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuildTenRooms(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    const NavMeshSource map = TenRoomMap();
    const int buildsBefore = engine::NavMesh::buildCount();
    int polygons = 0;
    for (auto _ : state) {
        // Forget the mesh kept by the last iteration (and by the benches above), so that every
        // iteration runs Recast instead of copying the kept data.
        engine::NavMeshCache::Shared().Clear();
        auto mesh = engine::NavMesh::Build(map);
        polygons = mesh.polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    const int builds = engine::NavMesh::buildCount() - buildsBefore;
    if (polygons == 0) state.SkipWithError("the map built an empty mesh");
    if (builds != static_cast<int>(state.iterations()))
        state.SkipWithError("a build came from the kept meshes instead of Recast");
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuildTenRooms)->Unit(benchmark::kMillisecond);

void BM_NavMeshFromKeptTenRooms(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    const NavMeshSource map = TenRoomMap();
    engine::NavMeshCache::Shared().Clear();
    benchmark::DoNotOptimize(engine::NavMesh::Build(map));  // the first load runs Recast
    const int buildsBefore = engine::NavMesh::buildCount();
    for (auto _ : state) {
        auto mesh = engine::NavMesh::Build(map);
        benchmark::DoNotOptimize(mesh);
    }
    if (engine::NavMesh::buildCount() != buildsBefore)
        state.SkipWithError("a later load ran Recast again");
}
BENCHMARK(BM_NavMeshFromKeptTenRooms)->Unit(benchmark::kMicrosecond);

/// Walks back and forth along a row of trigger cells, as a player's character does.
struct Pacer : engine::Component {
    Vec2 a, b;
    bool forward = true;
    int triggers = 0;
    void FixedUpdate() override {}
    void OnTriggerEnter2D(engine::Collider2D&) override { ++triggers; }
    void Walk(float dt) {
        auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
        const Vec2 goal = forward ? b : a;
        if (Vec2::Distance(body->position(), goal) < 0.05f) forward = !forward;
        body->MovePosition(Vec2::MoveTowards(body->position(), goal, 4.0f * dt));
    }
};

void BM_PhysicsStep50Colliders(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    Engine engine{EngineConfig{.seed = 7}};
    auto& physics = engine.AddSystem<engine::PhysicsSystem>();
    // 30 walls: the outline and partitions of ten 4x4 cells in two rows.
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i % 5) * 5.0f, y = static_cast<float>(i / 5) * 5.0f;
        physics.AddStaticBox({x + 2.0f, y}, {4.0f, 0.2f});
        physics.AddStaticBox({x, y + 2.0f}, {0.2f, 4.0f});
        physics.AddStaticBox({x + 2.0f, y + 4.0f}, {1.2f, 0.2f});
    }
    // 10 trigger cells and 10 walkers pacing through them, bumping into the walls.
    std::vector<Pacer*> pacers;
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i % 5) * 5.0f, y = static_cast<float>(i / 5) * 5.0f;
        auto& cell = GameObject::Create("Cell");
        cell.transform().SetPosition({x + 2.0f, y + 2.0f, 0.0f});
        cell.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.0f}).SetTrigger(true);

        auto& walker = GameObject::Create("Walker");
        walker.transform().SetPosition({x + 1.0f, y + 2.0f, 0.0f});
        walker.AddComponent<engine::Rigidbody2D>();
        walker.AddComponent<engine::CircleCollider2D>(0.3f);
        auto& pacer = walker.AddComponent<Pacer>();
        pacer.a = {x + 0.5f, y + 1.0f};
        pacer.b = {x + 5.5f, y + 3.0f};  // beyond the wall: walks into it
        pacers.push_back(&pacer);
    }
    auto step = [&] {
        for (Pacer* p : pacers) p->Walk(kStep);
        physics.OnFixedStep(kStep);
    };
    for (int i = 0; i < 50; ++i) step();
    for (auto _ : state) step();
    int triggers = 0;
    for (Pacer* p : pacers) triggers += p->triggers;
    state.counters["bodies"] = physics.bodyCount();
    state.counters["trigger_enters"] = triggers;
}
BENCHMARK(BM_PhysicsStep50Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
