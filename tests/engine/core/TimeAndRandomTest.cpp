/*
 * Checks how frame time turns into scaled time, unscaled time and fixed steps, and that the random
 * generator is repeatable and keeps its ranges. The time tests feed an Engine exact frame lengths
 * and read the results from a StepCounter component and from the engine's clock values. The random
 * tests need no engine: they seed generators directly, so even the statistical checks give the
 * same result on each run.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;

// The deltas start at -1, a value no frame produces, so a callback that never ran can't be
// mistaken for one that saw a delta of 0.
struct StepCounter : Component {
    int fixed = 0;
    int updates = 0;
    float lastDelta = -1.0f;
    float fixedDelta = -1.0f;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Engine::Get().time().deltaTime();
    }
    void Update() override {
        ++updates;
        lastDelta = Engine::Get().time().deltaTime();
    }
};

TEST(TimeTest, TimeScaleZeroStopsScaledTimeAndFixedSteps) {
    Engine engine{EngineConfig{.fixedDeltaTime = 0.02f}};
    auto& counter = GameObject::Create("C").AddComponent<StepCounter>();
    // 50 frames of 0.02 s make 1 s, and with a fixed step of 0.02 s each frame yields exactly one
    // fixed step.
    engine.StepFrames(50, 0.02);
    EXPECT_EQ(counter.fixed, 50);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);

    engine.time().SetTimeScale(0.0f);
    engine.StepFrames(50, 0.02);
    EXPECT_EQ(counter.fixed, 50) << "paused: no fixed steps";
    EXPECT_EQ(counter.updates, 100) << "frames still run";
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.0f);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime(), 2.0, 1e-6);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 2.0, 1e-6);
    EXPECT_EQ(engine.time().frameCount(), 100);

    engine.time().SetTimeScale(2.0f);
    // The frame's 0.02 s doubles to 0.04 s of scaled time, which holds two fixed steps: 50 + 2 =
    // 52.
    engine.Step(0.02);
    EXPECT_EQ(counter.fixed, 52) << "double speed: two fixed steps per frame";
}

TEST(TimeTest, PausedApplicationHoldsScaledTimeAndKeepsTheGamesTimeScale) {
    Engine engine{EngineConfig{.fixedDeltaTime = 0.02f}};
    auto& counter = GameObject::Create("C").AddComponent<StepCounter>();
    engine.StepFrames(10, 0.02);
    engine.NotifyPause(true);
    // Of the 60 frames so far only the first 10 count as scaled time (0.2 s), while unscaled time
    // takes them all (1.2 s).
    engine.StepFrames(50, 0.02);
    EXPECT_EQ(counter.fixed, 10);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.0f);
    EXPECT_NEAR(engine.time().time(), 0.2, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime(), 1.2, 1e-6) << "unscaled time goes on";
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(engine.Dump()["paused"], true);

    // A time scale the game sets meanwhile (the repair offer's 0) holds after the return.
    engine.time().SetTimeScale(0.0f);
    engine.NotifyPause(false);
    // The pause is over but the scale is still 0, so these ten frames add nothing; the ten after
    // the scale returns to 1 bring time to 0.4 s and the fixed steps to 20.
    engine.StepFrames(10, 0.02);
    EXPECT_NEAR(engine.time().time(), 0.2, 1e-6);
    engine.time().SetTimeScale(1.0f);
    engine.StepFrames(10, 0.02);
    EXPECT_EQ(counter.fixed, 20);
    EXPECT_NEAR(engine.time().time(), 0.4, 1e-6);
}

TEST(TimeTest, LongFrameIsClampedButRealTimeIsNot) {
    Engine engine;
    auto& counter = GameObject::Create("C").AddComponent<StepCounter>();
    engine.Step(5.0);
    EXPECT_LE(counter.fixed, 8) << "catch-up steps are capped";
    // The 5 s frame reaches the game as a third of a second, while the real-time clock takes it
    // whole.
    EXPECT_NEAR(engine.time().deltaTime(), 1.0f / 3.0f, 1e-5);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 5.0, 1e-9);
}

TEST(RandomTest, SameSeedSameSequenceAcrossInstances) {
    engine::Random a(42), b(42), c(43);
    std::vector<uint32_t> sa, sb, sc;
    for (int i = 0; i < 16; ++i) {
        sa.push_back(a.NextU32());
        sb.push_back(b.NextU32());
        sc.push_back(c.NextU32());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

TEST(RandomTest, KnownFirstValuesPinTheGenerator) {
    // Pinned so a change of generator, seeding or distribution (which would change every replay
    // of a seeded night) is noticed.
    engine::Random r(1);
    EXPECT_EQ(r.NextU32(), 1695105466u);
    EXPECT_EQ(r.NextU32(), 1423115009u);
    engine::Random r2(1);
    std::vector<int> rolls;
    // A fresh generator is used so that the rolls start from the first draw. They agree with
    // scaling the raw value into the range: 1695105466 / 2^32 is about 0.395, giving 39, and
    // 1423115009 / 2^32 is about 0.331, giving 33.
    for (int i = 0; i < 5; ++i) rolls.push_back(r2.Range(0, 100));
    EXPECT_EQ(rolls, (std::vector<int>{39, 33, 14, 24, 16}));
}

TEST(RandomTest, RangesStayInBoundsAndCoverThem) {
    engine::Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i) {
        // The integer range excludes its upper end, leaving the five values -2 to 2, each expected
        // about 10000 / 5 = 2000 times. The float range may return its upper end.
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[v];
        const float f = r.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    for (auto [value, count] : seen) EXPECT_NEAR(count, 2000, 250) << value;
    EXPECT_EQ(r.Range(5, 5), 5) << "empty range gives its minimum";
    // An inverted range is treated like an empty one and gives its first argument.
    EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(RandomTest, ChancePercentEdges) {
    engine::Random r(3);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        EXPECT_FALSE(r.ChancePercent(0));
        EXPECT_TRUE(r.ChancePercent(100));
        hits += r.ChancePercent(25) ? 1 : 0;
    }
    // A quarter of 10000 is 2500, and the margin of 200 is more than four standard deviations
    // (about 43 each).
    EXPECT_NEAR(hits, 2500, 200);
}

}  // namespace
