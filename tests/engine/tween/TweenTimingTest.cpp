/*
 * Checks the exact frame on which tweens, delayed calls and looping timers finish when the engine
 * is stepped by hand with fixed frame lengths. Parameterised cases pair a clock setup with an
 * expected frame number, and callbacks record the frame counter when they fire. Single tests then
 * cover pausing, tweens made in the middle of a frame, and callbacks that start or kill other
 * tweens. The time scale is set before the tween is made, and nothing advances until the engine is
 * stepped.
 */
#include <ostream>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using engine::Component;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::Tween;
using tweentest::TweenTest;

// One clock setup and the frame it should finish on. The expected frame is (delay + duration)
// divided by the time gained per frame, which is dt * timeScale for scaled tweens and plain dt for
// real-time ones. At half speed a frame of 0.02 s adds 0.01 s, so 1 s takes 100 frames.
struct ClockCase {
    std::string name;
    bool realTime;
    float timeScale;
    double dt;
    float delay;
    float duration;
    int64_t completeFrame;  // -1: never within the run
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, CompletesOnTheExpectedFrame) {
    const ClockCase& c = GetParam();
    engine.time().SetTimeScale(c.timeScale);
    float value = 0.0f;
    int completions = 0;
    int64_t completedAt = -1;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, c.duration)
        .SetEase(Ease::Linear)
        .SetDelay(c.delay)
        .SetUpdate(c.realTime)
        .OnComplete([&] {
            ++completions;
            completedAt = engine.time().frameCount();
        });

    // The 20 extra frames give a repeated completion the chance to show up in the count. A frozen
    // case gets 200 frames, 4 s of real time against a 1 s duration, so a tween that wrongly
    // followed the real clock would finish well within the run.
    const int frames = c.completeFrame > 0 ? static_cast<int>(c.completeFrame) + 20 : 200;
    for (int i = 0; i < frames; ++i) {
        engine.Step(c.dt);
        // Catches a tween that reaches its end value too soon. For an expected frame of 1 the
        // check is skipped, since the counter already reads 1 after the first step, and for -1 it
        // never matches.
        if (engine.time().frameCount() == c.completeFrame - 1) {
            EXPECT_LT(value, 1.0f) << "one frame early";
        }
    }
    EXPECT_EQ(completedAt, c.completeFrame);
    if (c.completeFrame > 0) {
        EXPECT_EQ(completions, 1);
        // Compared exactly, not within a tolerance: the last setter call must pass the end value
        // itself, not a sum of small float steps that comes close to it.
        EXPECT_EQ(value, 1.0f) << "lands exactly on the end value";
    } else {
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(value, 0.0f) << "frozen before it began";
    }
}

// The delay runs on the same clock as the tween: 0.5 s of delay plus 0.5 s of duration ends on
// frame 50, also in real time at scale zero. A zero duration still waits for the first step and
// completes on frame 1.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TweenClockTest,
    ::testing::Values(ClockCase{"Scaled", false, 1.0f, 0.02, 0.0f, 1.0f, 50},
                      ClockCase{"ScaledAt60Fps", false, 1.0f, 1.0 / 60.0, 0.0f, 1.0f, 60},
                      ClockCase{"ScaledHalfSpeed", false, 0.5f, 0.02, 0.0f, 1.0f, 100},
                      ClockCase{"ScaledWithDelay", false, 1.0f, 0.02, 0.5f, 0.5f, 50},
                      ClockCase{"ScaledFrozenAtScaleZero", false, 0.0f, 0.02, 0.0f, 1.0f, -1},
                      ClockCase{"RealTimeAtScaleZero", true, 0.0f, 0.02, 0.0f, 1.0f, 50},
                      ClockCase{"RealTimeIgnoresHalfSpeed", true, 0.5f, 0.02, 0.0f, 1.0f, 50},
                      ClockCase{"RealTimeDelayAtScaleZero", true, 0.0f, 0.02, 0.5f, 0.5f, 50},
                      ClockCase{"ZeroDurationNextFrame", false, 1.0f, 0.02, 0.0f, 0.0f, 1}),
    [](const auto& info) { return info.param.name; });

struct DelayCase {
    std::string name;
    float seconds;
    bool realTime;
    float timeScale;
    int64_t fireFrame;  // -1: never within 300 frames
    friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DelayedCallTest : public TweenTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedCallTest, FiresExactlyOnceOnTheExpectedFrame) {
    const DelayCase& c = GetParam();
    engine.time().SetTimeScale(c.timeScale);
    // Keeps a frame number for each call, so a second firing or a wrong frame both break the
    // comparison below.
    std::vector<int64_t> fired;
    const auto handle = Tween::DelayedCall(
        c.seconds, [&] { fired.push_back(engine.time().frameCount()); }, c.realTime);
    engine.StepFrames(300, 0.02);
    if (c.fireFrame < 0) {
        EXPECT_TRUE(fired.empty());
        // A frozen timer is still pending, not dropped; its handle stays active after 300 frames.
        EXPECT_TRUE(handle.IsActive());
    } else {
        EXPECT_EQ(fired, std::vector<int64_t>{c.fireFrame});
        EXPECT_FALSE(handle.IsActive());
    }
}

// At double speed a frame counts as 0.04 s, so 2 s is over after 50 frames. Zero seconds gives
// frame 1, meaning the callback runs in the next step and not inside the DelayedCall call.
INSTANTIATE_TEST_SUITE_P(Clocks, DelayedCallTest,
                         ::testing::Values(DelayCase{"TwoSeconds", 2.0f, false, 1.0f, 100},
                                           DelayCase{"DoubleSpeed", 2.0f, false, 2.0f, 50},
                                           DelayCase{"ScaledFrozen", 0.5f, false, 0.0f, -1},
                                           DelayCase{"RealTimeWhilePaused", 0.5f, true, 0.0f, 25},
                                           DelayCase{"ZeroSeconds", 0.0f, false, 1.0f, 1}),
                         [](const auto& info) { return info.param.name; });

// One looping timer and the frames it should fire on. A negative loop count repeats without end.
struct TimerLoopCase {
    std::string name;
    float seconds;
    int loops;
    float delay;
    bool watched;  // with an OnUpdate callback, so every frame of it is rendered
    std::vector<int64_t> fireFrames;
    friend void PrintTo(const TimerLoopCase& c, std::ostream* os) { *os << c.name; }
};

class TimerLoopTest : public TweenTest, public ::testing::WithParamInterface<TimerLoopCase> {};

// A timer fires on the frame each of its loops ends, whether or not anything watches it between
// the ends: 0.15 s at 0.02 s frames ends in the 8th frame (0.16 s), not a frame early or late.
TEST_P(TimerLoopTest, FiresOnTheFramesItsLoopsEnd) {
    const TimerLoopCase& c = GetParam();
    std::vector<int64_t> fired;
    auto handle =
        Tween::DelayedCall(c.seconds, [&] { fired.push_back(engine.time().frameCount()); })
            .SetLoops(c.loops)
            .SetDelay(c.delay);
    if (c.watched) handle.OnUpdate([] {});
    // 100 frames are 2 s, far past the last expected firing of the finite cases (frame 23), so a
    // loop too many would be recorded.
    engine.StepFrames(100, 0.02);
    EXPECT_EQ(fired, c.fireFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TimerLoopTest,
    ::testing::Values(TimerLoopCase{"Once", 0.15f, 1, 0.0f, false, {8}},
                      TimerLoopCase{"OnceWatched", 0.15f, 1, 0.0f, true, {8}},
                      TimerLoopCase{"ThreeLoops", 0.15f, 3, 0.0f, false, {8, 15, 23}},
                      TimerLoopCase{"ThreeLoopsWatched", 0.15f, 3, 0.0f, true, {8, 15, 23}},
                      TimerLoopCase{"AfterADelay", 0.15f, 2, 0.1f, false, {13, 20}},
                      TimerLoopCase{"EveryFrame", 0.02f, 4, 0.0f, false, {1, 2, 3, 4}},
                      TimerLoopCase{"Endless", 0.5f, -1, 0.0f, false, {25, 50, 75, 100}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, PauseMidwayFreezesScaledTweensOnlyAndResumes) {
    float scaled = 0.0f;
    float real = 0.0f;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale(true);
    engine.StepFrames(25, 0.02);
    EXPECT_NEAR(scaled, 0.5f, 1e-5f);

    engine.time().SetTimeScale(0.0f);
    // The real-time tween needs 25 more frames and has long finished after these 100, while the
    // scaled one gains nothing from them.
    engine.StepFrames(100, 0.02);
    EXPECT_NEAR(scaled, 0.5f, 1e-5f) << "scaled tween frozen";
    EXPECT_EQ(real, 1.0f) << "real-time tween ran on";

    engine.time().SetTimeScale(1.0f);
    const auto frame = StepUntil([&] { return scaled == 1.0f; }, 0.02, 100);
    // 25 frames before the pause, 100 during it and the remaining 25 after it. StepUntil returns
    // the count since the engine started, so the paused frames are included.
    EXPECT_EQ(frame, 150);
}

TEST_F(TweenTest, TweenMadeDuringAFrameRunsItsFullLengthFromTheNextFrame) {
    struct Starter : Component {
        int64_t firedAt = -1;
        void Start() override {
            // Created while frame 1 is already running. That frame must not count towards the
            // second, so 50 full frames follow and the call lands on frame 51, not 50.
            Tween::DelayedCall(1.0f, [this] {
                firedAt = Engine::Get().time().frameCount();
            }).SetTarget(this);
        }
    };
    auto& starter = GameObject::Create("Starter").AddComponent<Starter>();
    engine.StepFrames(80, 0.02);
    EXPECT_EQ(starter.firedAt, 51) << "made in frame 1, one second later";
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensMidUpdate) {
    // A chain started from callbacks, and a tween killing a later one from its own callback.
    std::vector<int64_t> chain;
    // The function captures itself by reference so it can schedule its own next run. It has to
    // outlive the timers that use it, which holds because it lives until the test ends. Each link
    // is made inside a callback and counts from the following frame: 10, 20, 30.
    std::function<void()> next = [&] {
        chain.push_back(engine.time().frameCount());
        if (chain.size() < 3) Tween::DelayedCall(0.2f, next);
    };
    Tween::DelayedCall(0.2f, next);
    float victim = 0.0f;
    const auto doomed = Tween::To([&] { return victim; }, [&](float v) { victim = v; }, 1.0f, 1.0f)
                            .SetEase(Ease::Linear);
    // The handle is captured by copy, and killing through the copy also ends the tween seen by the
    // original handle. The kill comes on frame 5, after the tween has had its update for that
    // frame: 5 * 0.02 = 0.1.
    Tween::DelayedCall(0.1f, [doomed] { doomed.Kill(); });

    engine.StepFrames(60, 0.02);
    EXPECT_EQ(chain, (std::vector<int64_t>{10, 20, 30}));
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_NEAR(victim, 0.1f, 1e-5f) << "stopped on the frame it was killed";
    // The chain stops scheduling after its third link and the killed tween is gone, so nothing may
    // be left behind.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
