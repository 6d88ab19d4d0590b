#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestMaps.h"
#include "engine/nav/NavigationSystem.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::NavigationSystem;
using engine::NavMeshAgent;
using engine::NavMeshSource;
using engine::Vec2;

constexpr double kDt = 0.02;
constexpr float kArrived = 0.5f;  // what the game calls arriving

class NavMeshAgentTest : public ::testing::Test {
protected:
    NavMeshAgent& MakeAgent(const char* name, Vec2 at) {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition({at.x, at.y, 2.0f});
        return object.AddComponent<NavMeshAgent>();
    }
    static Vec2 Where(const NavMeshAgent& agent) { return agent.transform().position().xy(); }
    static bool Arrived(const NavMeshAgent& agent, Vec2 target) {
        return Vec2::Distance(Where(agent), target) < kArrived;
    }
    /// Steps until every agent is within the arrival distance of its target; returns the
    /// frames taken, or -1 after `maxFrames`. `eachFrame` runs before each step.
    int StepUntilArrived(const std::vector<std::pair<NavMeshAgent*, Vec2>>& walks, int maxFrames,
                         const std::function<void()>& eachFrame = {}) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            bool all = true;
            for (const auto& [agent, target] : walks) all = all && Arrived(*agent, target);
            if (all) return frame;
            if (eachFrame) eachFrame();
            engine.Step(kDt);
        }
        return -1;
    }

    Engine engine{EngineConfig{.seed = 1, .fixedDeltaTime = 0.02f}};
    NavigationSystem& nav = engine.AddSystem<NavigationSystem>();
};

TEST_F(NavMeshAgentTest, ReachesADestinationAroundAWallAndDrivesItsObject) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::UFloor()));
    auto& agent = MakeAgent("Boss", {1.5f, 7.0f});
    const Vec2 target{6.5f, 7.0f};
    agent.SetDestination(target);
    float lowest = 10.0f;
    const int frames = StepUntilArrived({{&agent, target}}, 500, [&] {
        lowest = std::min(lowest, Where(agent).y);
        // Never inside the wall between the arms (x 3..5 above y 2).
        const Vec2 p = Where(agent);
        ASSERT_FALSE(p.x > 3.0f && p.x < 5.0f && p.y > 2.0f) << p.x << ", " << p.y;
    });
    ASSERT_GT(frames, 0) << "did not arrive";
    // The walk is about 15 units at 3.5 units/s: around 4.3 s, plus turns.
    EXPECT_LT(frames * kDt, 7.0);
    EXPECT_LT(lowest, 2.0f) << "it went down and round the U";
    EXPECT_FLOAT_EQ(agent.transform().position().z, 2.0f) << "depth is left alone";
    EXPECT_LT(agent.remainingDistance(), kArrived);
    EXPECT_FALSE(agent.pathPending());

    // An agent at its destination stays there.
    engine.StepFrames(100, kDt);
    EXPECT_TRUE(Arrived(agent, target));
}

TEST_F(NavMeshAgentTest, SpeedZeroOrStoppedHoldsTheAgentAndReleasingItWalksOn) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::RoomWithWall()));
    struct Case {
        const char* name;
        void (*hold)(NavMeshAgent&);
        void (*release)(NavMeshAgent&);
    };
    const Case cases[] = {
        {"speed 0", [](NavMeshAgent& a) { a.SetSpeed(0.0f); },
         [](NavMeshAgent& a) { a.SetSpeed(3.5f); }},
        {"isStopped", [](NavMeshAgent& a) { a.SetStopped(true); },
         [](NavMeshAgent& a) { a.SetStopped(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& agent = MakeAgent("Bot", {2.0f, 1.0f});
        const Vec2 target{8.0f, 1.0f};
        agent.SetDestination(target);
        engine.StepFrames(60, kDt);
        ASSERT_FALSE(Arrived(agent, target));
        c.hold(agent);
        engine.Step(kDt);
        const Vec2 heldAt = Where(agent);
        for (int frame = 0; frame < 100; ++frame) {
            agent.SetDestination(target);
            engine.Step(kDt);
            ASSERT_NEAR(Vec2::Distance(Where(agent), heldAt), 0.0f, 1e-4f) << "frame " << frame;
        }
        EXPECT_NEAR(agent.velocity().Length(), 0.0f, 1e-4f);
        c.release(agent);
        EXPECT_GT(StepUntilArrived({{&agent, target}}, 500), 0);
        GameObject::Destroy(&agent.gameObject());
        engine.Step(kDt);
    }
    EXPECT_EQ(nav.agentCount(), 0);
}

TEST_F(NavMeshAgentTest, AWalkerKeepsClearOfAnAgentStandingInItsWay) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::RoomWithWall()));
    struct Case {
        const char* name;
        void (*stand)(NavMeshAgent&);
        float pushedAtMost;  // a held agent (a seated bot) must not drift at all
    };
    const Case cases[] = {
        {"stopped", [](NavMeshAgent& a) { a.SetStopped(true); }, 1e-4f},
        {"speed 0", [](NavMeshAgent& a) { a.SetSpeed(0.0f); }, 1e-4f},
        {"no destination", [](NavMeshAgent&) {}, 0.3f},
        {"at its destination", [](NavMeshAgent& a) { a.SetDestination(Where(a)); }, 0.3f},
    };
    const Vec2 from{6.0f, 3.0f}, to{9.5f, 3.0f}, standAt{7.75f, 3.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& standing = MakeAgent("Standing", standAt);
        c.stand(standing);
        engine.StepFrames(10, kDt);
        auto& walker = MakeAgent("Walker", from);
        walker.SetDestination(to);
        float closest = 100.0f;
        const int frames = StepUntilArrived({{&walker, to}}, 300, [&] {
            closest = std::min(closest, Vec2::Distance(Where(walker), Where(standing)));
        });
        EXPECT_GT(frames, 0);
        // Radii 0.3 each: centres 0.6 apart just touch.
        EXPECT_GT(closest, 0.45f);
        EXPECT_LT(Vec2::Distance(Where(standing), standAt), c.pushedAtMost)
            << "barely pushed aside";
        GameObject::Destroy(&standing.gameObject());
        GameObject::Destroy(&walker.gameObject());
        engine.Step(kDt);
    }
}

TEST_F(NavMeshAgentTest, TheMeshsCrowdSettingsSetHowEarlyAndHowWideAWalkerSteersRoundOthers) {
    // The walker passes an agent standing on its line. Seeing its neighbours from far (the
    // default 12 radii) it swerves early and wide; seeing them only within half a radius, with
    // no separation push, it comes much closer before the crowd's collision pass holds it off.
    const auto closestPass = [&](const engine::NavCrowdSettings& crowd) {
        engine::NavMeshSettings settings;
        settings.crowd = crowd;
        EXPECT_TRUE(nav.BuildNavMesh(nav_test::RoomWithWall(), settings));
        EXPECT_EQ(nav.crowdSettings().queryRangeRadii, crowd.queryRangeRadii);
        auto& standing = MakeAgent("Standing", {7.75f, 3.0f});
        auto& walker = MakeAgent("Walker", {6.0f, 3.0f});
        walker.SetDestination({9.5f, 3.0f});
        float closest = 100.0f;
        for (int frame = 0; frame < 60; ++frame) {
            engine.Step(kDt);
            closest = std::min(closest, Vec2::Distance(Where(walker), Where(standing)));
        }
        GameObject::Destroy(&standing.gameObject());
        GameObject::Destroy(&walker.gameObject());
        engine.Step(kDt);
        return closest;
    };
    const float wide = closestPass({});
    engine::NavCrowdSettings narrow;
    narrow.queryRangeRadii = 0.5f;
    narrow.separationWeight = 0.0f;
    const float close = closestPass(narrow);
    EXPECT_GT(wide, close + 0.05f) << wide << " vs " << close;
}

TEST_F(NavMeshAgentTest, AnAgentAtItsDestinationStaysPutUntilSentOnOrPressed) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::RoomWithWall()));
    // A seated bot a little way off: its separation pull alone would keep nudging the boss.
    auto& seated = MakeAgent("Seated", {2.5f, 4.3f});
    seated.SetStopped(true);
    auto& boss = MakeAgent("Boss", {1.0f, 1.0f});
    const Vec2 spot{2.5f, 3.0f};
    boss.SetDestination(spot);
    ASSERT_GT(StepUntilArrived({{&boss, spot}}, 300), 0);
    // It slows to a stop within a few seconds, and then stands.
    int frame = 0;
    for (Vec2 last{}; frame < 250 && Where(boss) != last; ++frame) {
        last = Where(boss);
        boss.SetDestination(spot);
        engine.Step(kDt);
    }
    ASSERT_LT(frame, 250) << "still moving";
    const Vec2 restedAt = Where(boss);
    EXPECT_LT(Vec2::Distance(restedAt, spot), boss.radius());

    // A bot pacing past at a distance is avoided by nobody and shifts nobody.
    auto& walker = MakeAgent("Walker", {0.8f, 1.6f});
    for (const Vec2 end : {Vec2{4.2f, 1.6f}, Vec2{0.8f, 1.6f}, Vec2{4.2f, 1.6f}}) {
        walker.SetDestination(end);
        for (frame = 0; frame < 200 && !Arrived(walker, end); ++frame) {
            boss.SetDestination(spot);  // as the game does every frame
            engine.Step(kDt);
            ASSERT_EQ(Where(boss), restedAt) << "drifted on frame " << frame;
            ASSERT_EQ(boss.velocity(), (Vec2{})) << "frame " << frame;
        }
    }

    // Someone walking into it pushes it as before; it walks back to its spot.
    walker.SetDestination(spot);
    bool pushed = false;
    for (frame = 0; frame < 100 && !pushed; ++frame) {
        engine.Step(kDt);
        pushed = Vec2::Distance(Where(boss), restedAt) > 0.05f;
    }
    EXPECT_TRUE(pushed);
    walker.SetDestination({8.0f, 1.0f});
    EXPECT_GT(StepUntilArrived({{&boss, spot}, {&walker, {8.0f, 1.0f}}}, 500), 0);

    // A new destination moves it on the next steps.
    const Vec2 before = Where(boss);
    boss.SetDestination({1.0f, 5.0f});
    engine.StepFrames(3, kDt);
    EXPECT_GT(Vec2::Distance(Where(boss), before), 0.01f);
    EXPECT_GT(StepUntilArrived({{&boss, {1.0f, 5.0f}}}, 300), 0);
}

TEST_F(NavMeshAgentTest, AFastAgentBrakesInTimeAndStandsOnItsDestination) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::RoomWithWall()));
    // A boss's pace: 7.5 units/s on the default 8 units/s^2 needs 3.5 units to stop, far more
    // than the crowd's own slowing down near the end of a path.
    auto& boss = MakeAgent("Boss", {1.0f, 1.0f});
    boss.SetSpeed(7.5f);
    const Vec2 spot{3.5f, 5.0f};  // a straight walk of 4.3 units
    boss.SetDestination(spot);
    ASSERT_GT(StepUntilArrived({{&boss, spot}}, 400), 0);
    float farthest = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        boss.SetDestination(spot);  // as the game does every frame
        engine.Step(kDt);
        farthest = std::max(farthest, Vec2::Distance(Where(boss), spot));
    }
    EXPECT_LT(farthest, 0.5f) << "it went past the spot and circled back";
    EXPECT_LT(Vec2::Distance(Where(boss), spot), 0.1f);
    EXPECT_EQ(boss.velocity(), (Vec2{})) << "it stands";
}

TEST_F(NavMeshAgentTest, AWalkerMovesOnEveryFixedStepEvenBetweenCrowdUpdates) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::RoomWithWall()));
    auto& agent = MakeAgent("Bot", {1.0f, 0.5f});
    agent.SetDestination({1.0f, 5.5f});
    engine.StepFrames(30, kDt);  // up to speed
    const float most = agent.speed() * static_cast<float>(kDt) * 1.05f;
    for (int frame = 0; frame < 40; ++frame) {
        const float before = Where(agent).y;
        engine.Step(kDt);
        const float step = Where(agent).y - before;
        EXPECT_GT(step, 0.5f * most) << "frame " << frame << ": it stood still";
        EXPECT_LT(step, most) << "frame " << frame << ": it jumped";
    }
}

TEST_F(NavMeshAgentTest, AgentsCrossingInAOneUnitCorridorPassEachOther) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::RoomsAndCorridor()));
    struct Case {
        const char* name;
        Vec2 a, b;  // starts; each walks to the other's start
    };
    const Case cases[] = {
        {"room to room", {2.0f, 2.0f}, {14.0f, 2.0f}},
        {"head on inside the corridor", {5.5f, 2.0f}, {10.5f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& a = MakeAgent("A", c.a);
        auto& b = MakeAgent("B", c.b);
        a.SetDestination(c.b);
        b.SetDestination(c.a);
        // 12 units at 3.5 units/s is under 4 s; a lock never ends.
        const int frames = StepUntilArrived({{&a, c.b}, {&b, c.a}}, 400);
        EXPECT_GT(frames, 0) << "A at " << Where(a).x << "," << Where(a).y << "; B at "
                             << Where(b).x << "," << Where(b).y;
        GameObject::Destroy(&a.gameObject());
        GameObject::Destroy(&b.gameObject());
        engine.Step(kDt);
    }
}

TEST_F(NavMeshAgentTest, SettingTheSameDestinationEveryFrameDoesNotSearchAgain) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::UFloor()));
    auto& agent = MakeAgent("Bot", {1.5f, 7.0f});
    agent.SetDestination({6.5f, 7.0f});
    engine.StepFrames(5, kDt);
    ASSERT_FALSE(agent.pathPending());
    const float remaining = agent.remainingDistance();
    ASSERT_TRUE(std::isfinite(remaining));

    // Jitter below the re-path distance is the same request.
    agent.SetDestination({6.55f, 7.02f});
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);
    EXPECT_FLOAT_EQ(agent.destination()->x, 6.5f);
    // A real move is a new request.
    agent.SetDestination({6.5f, 1.0f});
    EXPECT_TRUE(agent.pathPending());
    engine.StepFrames(3, kDt);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_LT(agent.remainingDistance(), remaining);
}

TEST_F(NavMeshAgentTest, WithoutAUsableMeshAgentsStandStillUntilOneIsBuilt) {
    engine::LogCapture log;
    auto& agent = MakeAgent("Bot", {1.0f, 1.0f});
    agent.SetDestination({7.0f, 1.0f});
    engine.StepFrames(20, kDt);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(Where(agent), (Vec2{1.0f, 1.0f}));

    EXPECT_FALSE(nav.BuildNavMesh(NavMeshSource{}));
    engine.StepFrames(20, kDt);
    EXPECT_EQ(Where(agent), (Vec2{1.0f, 1.0f}));
    EXPECT_TRUE(log.Contains("floor is empty"));

    // The destination set before is kept and walked to once the map has a mesh.
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::RoomWithWall()));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_GT(StepUntilArrived({{&agent, {7.0f, 1.0f}}}, 500), 0);

    // An agent standing far off the mesh is logged once and left where it is.
    auto& lost = MakeAgent("Lost", {50.0f, 50.0f});
    lost.SetDestination({2.0f, 2.0f});
    engine.StepFrames(10, kDt);
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_EQ(Where(lost), (Vec2{50.0f, 50.0f}));
    EXPECT_EQ(log.Count("'Lost': (50.00, 50.00) is off the navigation mesh"), 1);
}

TEST_F(NavMeshAgentTest, WarpingOrMovingTheObjectByHandTeleportsTheAgent) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::UFloor()));
    auto& agent = MakeAgent("Bot", {1.5f, 7.0f});
    const Vec2 target{6.5f, 7.0f};
    agent.SetDestination(target);
    engine.StepFrames(10, kDt);

    ASSERT_TRUE(agent.Warp({6.5f, 2.5f}));
    EXPECT_NEAR(Vec2::Distance(Where(agent), {6.5f, 2.5f}), 0.0f, 1e-3f);
    const int afterWarp = StepUntilArrived({{&agent, target}}, 500);
    EXPECT_GT(afterWarp, 0);
    EXPECT_LT(afterWarp * kDt, 2.5) << "it walked straight up the right arm";

    agent.transform().SetPosition({1.5f, 1.0f, 2.0f});  // respawned by game code
    engine.Step(kDt);
    EXPECT_LT(Vec2::Distance(Where(agent), {1.5f, 1.0f}), 0.2f);
    EXPECT_GT(StepUntilArrived({{&agent, target}}, 500), 0);
    EXPECT_FALSE(agent.Warp({40.0f, 40.0f})) << "nowhere near the mesh";
}

TEST_F(NavMeshAgentTest, TheMeshGoesWithItsScene) {
    engine.RegisterScene("Night", 1, [this](engine::Scene&) {
        nav.BuildNavMesh(nav_test::UFloor());
        MakeAgent("Boss", {1.5f, 7.0f}).SetDestination({6.5f, 7.0f});
    });
    engine.RegisterScene("Menu", 0, nullptr);
    engine.LoadScene("Night");
    EXPECT_FALSE(nav.navMesh().empty());
    engine.StepFrames(20, kDt);
    EXPECT_EQ(nav.agentCount(), 1);
    engine.LoadScene("Menu");
    EXPECT_TRUE(nav.navMesh().empty());
    EXPECT_EQ(nav.agentCount(), 0);
    engine.StepFrames(5, kDt);
}

TEST_F(NavMeshAgentTest, AClosedGateHoldsAgentsBackEvenWhenPushedAndOpeningItLetsThemThrough) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::CorridorWithGate()));
    ASSERT_TRUE(nav.SetGateOpen(0, false));
    EXPECT_FALSE(nav.SetGateOpen(3, false));
    // A queue of agents heading the same way: the ones behind press on the one in front.
    const Vec2 goal{14.0f, 2.0f};
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        auto& agent =
            MakeAgent(("Boss" + std::to_string(i)).c_str(), {1.0f + static_cast<float>(i), 2.0f});
        agent.SetBlockedByClosedGates(true);
        agent.SetDestination(goal);
        agents.push_back(&agent);
    }
    float furthest = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {  // 8 s
        engine.Step(kDt);
        for (NavMeshAgent* agent : agents) furthest = std::max(furthest, Where(*agent).x);
    }
    EXPECT_LE(furthest, 7.55f);  // nobody went past the gate's near edge (x 7.5, to a cell)
    EXPECT_GT(furthest, 6.0f);   // but they walked up to it
    // An agent not blocked by gates walks into the closed one, where no gated agent can stand.
    auto& bot = MakeAgent("Bot", {14.0f, 2.0f});
    const Vec2 inGate{8.3f, 2.0f};
    bot.SetDestination(inGate);
    EXPECT_GE(StepUntilArrived({{&bot, inGate}}, 500), 0);

    ASSERT_TRUE(nav.SetGateOpen(0, true));
    // The front one gets through; the others crowd behind it at the goal.
    EXPECT_GE(StepUntilArrived({{agents.back(), goal}}, 1500), 0);
}

TEST_F(NavMeshAgentTest, AGatedAgentStandingInAGateThatClosesIsMovedOffIt) {
    ASSERT_TRUE(nav.BuildNavMesh(nav_test::CorridorWithGate()));
    auto& boss = MakeAgent("Boss", {2.0f, 2.0f});
    boss.SetBlockedByClosedGates(true);
    const Vec2 inGate{8.0f, 2.0f};
    ASSERT_GT(StepUntilArrived({{&boss, inGate}}, 500, [&] { boss.SetDestination(inGate); }), 0);
    engine.StepFrames(100, kDt);  // standing at its destination
    ASSERT_GT(Where(boss).x, 7.5f);

    ASSERT_TRUE(nav.SetGateOpen(0, false));
    engine.StepFrames(5, kDt);
    EXPECT_LE(Where(boss).x, 7.55f) << "back on this side of the gate";
}

}  // namespace
