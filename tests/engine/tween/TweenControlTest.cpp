/*
 * Drives single tweens through loops, pausing, completing and killing, and checks the value, the
 * callback counts and whether the handle is still active. Most tests create a tween, step the
 * engine by whole frames and then act on the handle or on all tweens sharing a target or id. Later
 * tests tie tweens to objects, components and scenes, and check that a lost target ends them
 * without callbacks. The final test runs on an engine of its own, to show when the tween system
 * gets added.
 */
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace {

using engine::Component;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Scene;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;
using tweentest::TweenTest;

/// A linear 0 -> 1 tween over 1 s with counters on its callbacks.
struct Probe {
    float value = 0.0f;
    int steps = 0;
    int completes = 0;
    int kills = 0;
    // The callbacks hold this probe's address, so the probe must neither move nor go away while
    // the tween can still run.
    TweenHandle Start() {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnStepComplete([this] { ++steps; })
            .OnComplete([this] { ++completes; })
            .OnKill([this] { ++kills; });
    }
};

// One row of the loop table: the first four values after the name set up the run, the last three
// are the state expected after it. A loops value of -1 means endless.
struct LoopCase {
    std::string name;
    LoopType type;
    int loops;
    double dt;
    int frames;
    float value;
    int steps;
    bool active;
    // Found by GoogleTest when it prints a parameter, so a failure shows the row's name and not
    // its raw bytes.
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAndLoopCountAfterFrames) {
    const LoopCase& c = GetParam();
    Probe probe;
    const auto handle = probe.Start().SetLoops(c.loops, c.type);
    engine.StepFrames(c.frames, c.dt);
    EXPECT_NEAR(probe.value, c.value, 1e-5f);
    EXPECT_EQ(probe.steps, c.steps);
    EXPECT_EQ(handle.IsActive(), c.active);
    // OnStepComplete counts finished loops, whereas OnComplete is expected once, when the whole
    // tween ends.
    EXPECT_EQ(probe.completes, c.active ? 0 : 1);
}

// Time beyond a loop's end carries into the next loop: 4 frames of 0.3 s are 1.2 s, so Restart
// shows 0.2 and Yoyo, on its way back, 0.8. After 13 frames of 0.25 s three loops are done, and
// the fourth yoyo loop runs backwards: 1 - 0.25 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{"RestartMidSecondLoop", LoopType::Restart, 2, 0.25, 6, 0.5f, 1, true},
        LoopCase{"RestartDone", LoopType::Restart, 2, 0.25, 8, 1.0f, 2, false},
        LoopCase{"YoyoGoingBack", LoopType::Yoyo, 2, 0.25, 5, 0.75f, 1, true},
        LoopCase{"YoyoDoneBackAtStart", LoopType::Yoyo, 2, 0.25, 8, 0.0f, 2, false},
        LoopCase{"YoyoThreeEndsAtEnd", LoopType::Yoyo, 3, 0.25, 12, 1.0f, 3, false},
        LoopCase{"RestartOvershootCarries", LoopType::Restart, -1, 0.3, 4, 0.2f, 1, true},
        LoopCase{"YoyoOvershootCarries", LoopType::Yoyo, -1, 0.3, 4, 0.8f, 1, true},
        LoopCase{"EndlessRestart", LoopType::Restart, -1, 0.25, 13, 0.25f, 3, true},
        LoopCase{"EndlessYoyo", LoopType::Yoyo, -1, 0.25, 13, 0.75f, 3, true}),
    [](const auto& info) { return info.param.name; });

struct FrameCase {
    std::string name;
    LoopType type;
    int loops;
    std::vector<float> values;  // after each frame of 0.02 s, of a linear 0 -> 1 tween of 0.1 s
    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
};

class TweenFrameTest : public TweenTest, public ::testing::WithParamInterface<FrameCase> {};

// Every frame shows the tween's place, within loops as at their ends, and calls OnUpdate once.
TEST_P(TweenFrameTest, EveryFrameShowsItsPlaceInTheLoop) {
    const FrameCase& c = GetParam();
    float value = 0.0f;
    int updates = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnUpdate([&] { ++updates; });
    for (size_t frame = 0; frame < c.values.size(); ++frame) {
        engine.Step(0.02);
        // Steps of 0.02 s are not exact in binary, hence the tolerance.
        EXPECT_NEAR(value, c.values[frame], 1e-4f) << "frame " << frame + 1;
        EXPECT_EQ(updates, static_cast<int>(frame) + 1) << "frame " << frame + 1;
    }
}

// A loop lasts 5 frames. With Restart, frames 5 and 10 already show the start of the next loop, 0,
// whereas frame 15 is the real end and shows 1. With Yoyo the turning points are the same for both
// loops, so frame 5 shows 1 and frame 10 shows 0.
INSTANTIATE_TEST_SUITE_P(
    Frames, TweenFrameTest,
    ::testing::Values(
        FrameCase{"RestartThrice", LoopType::Restart, 3,
                  {.2f, .4f, .6f, .8f, 0, .2f, .4f, .6f, .8f, 0, .2f, .4f, .6f, .8f, 1}},
        FrameCase{"EndlessYoyo", LoopType::Yoyo, -1,
                  {.2f, .4f, .6f, .8f, 1, .8f, .6f, .4f, .2f, 0, .2f, .4f, .6f, .8f, 1, .8f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, CompleteFromASetterMidLoopFinishesAfterTheFrame) {
    float value = 0.0f;
    int sets = 0;
    int completes = 0;
    // Declared before the tween is made, because the setter refers to it and needs it filled in by
    // the time it first calls Complete().
    TweenHandle handle;
    handle = Tween::To([&] { return value; },
                       [&](float v) {
                           value = v;
                           if (++sets == 3) handle.Complete();
                       },
                       1.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .OnComplete([&] { ++completes; });
    engine.StepFrames(3, 0.02);
    EXPECT_EQ(value, 1.0f);
    // Three sets come from the three frames. Complete() inside the third does not set the end
    // value from within the setter, but adds a fourth set afterwards.
    EXPECT_EQ(sets, 4) << "the frame's place, then the end";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Probe probe;
    const auto handle = probe.Start().SetLoops(-1, LoopType::Yoyo);
    // 500 frames of 0.02 s are 10 s, thus 10 loops of 1 s.
    engine.StepFrames(500, 0.02);
    EXPECT_TRUE(handle.IsPlaying());
    EXPECT_EQ(probe.steps, 10);
    handle.Kill();
    const float frozen = probe.value;
    engine.StepFrames(50, 0.02);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(probe.value, frozen);
    EXPECT_EQ(probe.kills, 1);
    // Loop ends do not count as completion, and a plain Kill() does not complete either.
    EXPECT_EQ(probe.completes, 0);
}

TEST_F(TweenTest, KillCompleteAndKillCompleting) {
    enum class Action { Kill, KillCompleting, Complete };
    struct Case {
        const char* name;
        Action action;
        int loops;
        float value;
        int completes;
        bool active;
    };
    // Every row acts at 0.5 s, halfway through the first loop. Two yoyo loops complete at the
    // start value, 0. An endless tween has no final end, so Complete() leaves it running, while
    // Kill(true) takes it to the end of the current loop, 1.
    const Case cases[] = {
        {"Kill", Action::Kill, 1, 0.5f, 0, false},
        {"KillCompleting", Action::KillCompleting, 1, 1.0f, 1, false},
        {"Complete", Action::Complete, 1, 1.0f, 1, false},
        {"CompleteYoyoEndsAtStart", Action::Complete, 2, 0.0f, 1, false},
        {"KillEndless", Action::Kill, -1, 0.5f, 0, false},
        {"KillCompletingEndless", Action::KillCompleting, -1, 1.0f, 1, false},
        {"CompleteEndlessIgnored", Action::Complete, -1, 0.5f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        const auto handle = probe.Start().SetLoops(c.loops, LoopType::Yoyo);
        engine.StepFrames(25, 0.02);
        switch (c.action) {
            case Action::Kill:
                handle.Kill();
                break;
            case Action::KillCompleting:
                handle.Kill(true);
                break;
            case Action::Complete:
                handle.Complete();
                break;
        }
        EXPECT_NEAR(probe.value, c.value, 1e-5f);
        EXPECT_EQ(probe.completes, c.completes);
        EXPECT_EQ(probe.kills, c.active ? 0 : 1) << "OnKill whenever it ends";
        EXPECT_EQ(handle.IsActive(), c.active);

        // A finished handle is inert: nothing fires twice.
        handle.Kill(true);
        handle.Complete();
        // Only the endless tween that ignored Complete() was still running here; Kill(true) has
        // now completed it once, and the Complete() after that adds nothing.
        EXPECT_EQ(probe.completes, c.completes + (c.active ? 1 : 0));
        // The callbacks point into this pass's probe, so no tween may live on into the next pass.
        Tween::KillAll();
    }
}

TEST_F(TweenTest, CompleteFromInsideItsOwnCallbackFinishesAfterTheFrame) {
    Probe probe;
    TweenHandle handle = probe.Start();
    // The callback asks for completion while the tween is being updated; the value then jumps to 1
    // in the very first frame, and OnComplete still fires once.
    handle.OnUpdate([&handle] { handle.Complete(); });
    engine.Step(0.02);
    EXPECT_EQ(probe.value, 1.0f);
    EXPECT_EQ(probe.completes, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
    Probe probe;
    const auto handle = probe.Start();
    engine.StepFrames(10, 0.02);
    handle.Pause();
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(handle.IsPlaying());
    engine.StepFrames(30, 0.02);
    EXPECT_NEAR(probe.value, 0.2f, 1e-5f);
    handle.Play();
    // StepUntil gives the engine's frame number: 10 frames played, 30 paused, and 40 more for the
    // remaining 0.8 s make 80.
    EXPECT_EQ(StepUntil([&] { return probe.completes == 1; }, 0.02, 100), 80);
}

struct Fader : Component {
    float alpha = 1.0f;
};

TEST_F(TweenTest, KillByTargetAndById) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    auto& fader = a.AddComponent<Fader>();
    Tween::Move(a.transform(), {1, 0, 0}, 1.0f);
    Tween::Scale(a.transform(), 2.0f, 1.0f);
    // A getter and a setter do not tell which object they belong to, so the target has to be named
    // for kills by target to find this tween.
    Tween::Fade([&] { return fader.alpha; }, [&](float v) { fader.alpha = v; }, 0.0f, 1.0f)
        .SetTarget(&fader);
    const auto bMove = Tween::MoveLocal(b.transform(), {0, 1, 0}, 1.0f);
    // Long enough not to run out by itself before it is killed by id.
    const auto named = Tween::DelayedCall(5.0f, [] {}).SetId("wave");
    engine.StepFrames(5, 0.02);
    ASSERT_EQ(Tween::ActiveCount(), 5);

    EXPECT_TRUE(Tween::IsTweening(&fader));
    EXPECT_EQ(Tween::Kill(&fader), 1) << "a component target alone";
    // The move and the scale; the fade is already gone, otherwise it would count here as well.
    EXPECT_EQ(Tween::Kill(&a), 2) << "the object's transform tweens";
    EXPECT_FALSE(Tween::IsTweening(&a));
    EXPECT_TRUE(Tween::IsTweening(&b));
    EXPECT_EQ(Tween::Kill("nothing"), 0);
    EXPECT_EQ(Tween::Kill("wave"), 1);
    EXPECT_FALSE(named.IsActive());

    const Vec3 before = a.transform().position();
    engine.StepFrames(5, 0.02);
    EXPECT_EQ(a.transform().position(), before) << "killed tweens stay where they were";
    EXPECT_TRUE(bMove.IsActive());
    // Just bMove is left. Completing it on the way out puts the object at its end position.
    EXPECT_EQ(Tween::KillAll(true), 1);
    EXPECT_EQ(b.transform().localPosition(), (Vec3{0, 1, 0}));
}

TEST_F(TweenTest, KillingAnObjectAlsoStopsTweensOfItsComponents) {
    auto& a = GameObject::Create("A");
    auto& fader = a.AddComponent<Fader>();
    Tween::Fade([&] { return fader.alpha; }, [&](float v) { fader.alpha = v; }, 0.0f, 1.0f)
        .SetTarget(&fader);
    // The tween names the component as its target, yet a kill by the owning object reaches it.
    EXPECT_EQ(Tween::Kill(&a), 1);
}

/// Records which instances are alive, so a setter can tell whether it was handed a dead one
/// without touching it.
std::set<const void*>& LiveBlinkers() {
    // Holds addresses for comparison and is not used to reach the instances, so looking up a
    // destroyed one is harmless.
    static std::set<const void*> live;
    return live;
}

struct Blinker : Component {
    float alpha = 1.0f;
    // Constructor and destructor keep the set in step with the instances' lifetimes.
    Blinker() { LiveBlinkers().insert(this); }
    ~Blinker() override { LiveBlinkers().erase(this); }
};

TEST_F(TweenTest, TweenOfADestroyedTargetDiesSilently) {
    auto& object = GameObject::Create("Doomed");
    auto& blinker = object.AddComponent<Blinker>();
    Blinker* raw = &blinker;
    int touchedDead = 0;
    int callbacks = 0;
    const auto move = Tween::Move(object.transform(), {5, 0, 0}, 1.0f)
                          .OnComplete([&] { ++callbacks; })
                          .OnKill([&] { ++callbacks; });
    // Captures a raw pointer, so the setter can be called with a dead component. It looks the
    // address up first and counts such a call without writing through it. Endless loops make sure
    // that the tween does not end by itself before the object is destroyed.
    const auto blink = Tween::To([raw] { return raw->alpha; },
                                 [raw, &touchedDead](float v) {
                                     if (!LiveBlinkers().contains(raw))
                                         ++touchedDead;
                                     else
                                         raw->alpha = v;
                                 },
                                 0.0f, 1.0f)
                           .SetTarget(raw)
                           .SetLoops(-1, LoopType::Yoyo);
    engine.StepFrames(10, 0.02);
    GameObject::Destroy(&object);
    engine.StepFrames(10, 0.02);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(blink.IsActive());
    EXPECT_EQ(touchedDead, 0);
    // Counts both OnComplete and OnKill: neither fires when the target's destruction ends the
    // tween.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    move.Complete();  // inert on a dead target
    EXPECT_EQ(callbacks, 0);
}

// A tween kept by a component stops when that component alone is destroyed; one kept by its
// object goes on.
TEST_F(TweenTest, DestroyingAComponentStopsOnlyItsOwnTweens) {
    auto& object = GameObject::Create("Holder");
    auto& fader = object.AddComponent<Fader>();
    const auto own = Tween::Fade([&] { return fader.alpha; }, [&](float v) { fader.alpha = v; },
                                 0.0f, 1.0f)
                         .SetTarget(&fader);
    const auto objects = Tween::Move(object.transform(), {5, 0, 0}, 1.0f);
    engine.StepFrames(5, 0.02);
    // Destroys the component and leaves its object alive, which separates the two tweens.
    GameObject::Destroy(&fader);
    engine.StepFrames(5, 0.02);
    EXPECT_FALSE(own.IsActive());
    EXPECT_TRUE(objects.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 1);
}

// A tween that stopped lets go of its callbacks, and of what they hold, by the end of the frame,
// however it stopped.
TEST_F(TweenTest, StoppedTweensReleaseTheirCallbacksWithinTheFrame) {
    // Kills its victim from a component's Update, that is, in the middle of a frame.
    struct Killer : Component {
        TweenHandle victim;
        void Update() override { victim.Kill(); }
    };
    enum class Stop { BetweenFrames, InAnUpdate, ByALaterTween, ByCompleting };
    for (const Stop stop :
         {Stop::BetweenFrames, Stop::InAnUpdate, Stop::ByALaterTween, Stop::ByCompleting}) {
        SCOPED_TRACE(static_cast<int>(stop));
        // Its use count shows whether the callback still exists: 2 while the tween holds a copy, 1
        // once that copy is released.
        const auto held = std::make_shared<int>(0);
        // 0.04 s is two frames, so in the completing case the tween ends by itself in the second
        // step below.
        const TweenHandle victim =
            Tween::DelayedCall(stop == Stop::ByCompleting ? 0.04f : 5.0f, [held] {});
        Tween::DelayedCall(5.0f, [] {});  // lives on, so the list is not simply emptied
        engine.Step(0.02);
        ASSERT_EQ(held.use_count(), 2);
        if (stop == Stop::BetweenFrames) victim.Kill();
        if (stop == Stop::InAnUpdate)
            GameObject::Create("Killer").AddComponent<Killer>().victim = victim;
        // Made after the victim and due at once, so the kill comes from another tween's callback
        // during the next step.
        if (stop == Stop::ByALaterTween) Tween::DelayedCall(0.0f, [victim] { victim.Kill(); });
        engine.Step(0.02);
        if (stop == Stop::InAnUpdate)
            engine.Step(0.02);  // a new component first updates next frame
        EXPECT_FALSE(victim.IsActive());
        EXPECT_EQ(held.use_count(), 1);
        // Ends the 5 s tween and any helper; the step after it lets the engine drop them before
        // the next pass.
        Tween::KillAll();
        engine.Step(0.02);
    }
}

// Fewer loops set on a running timer take effect on the next frame: it ends there rather than
// at the end of a loop it no longer has.
TEST_F(TweenTest, LoopsCutShortMidRunEndTheTweenAtOnce) {
    std::vector<int64_t> fired;
    const auto timer =
        Tween::DelayedCall(0.5f, [&] { fired.push_back(engine.time().frameCount()); }).SetLoops(4);
    engine.StepFrames(30, 0.02);
    ASSERT_EQ(fired, std::vector<int64_t>{25});
    // timer is const, so the change goes through a copy of the handle, which refers to the same
    // tween.
    TweenHandle{timer}.SetLoops(1);
    engine.Step(0.02);
    EXPECT_FALSE(timer.IsActive());
    // The one loop still allowed has already fired, so ending now adds no second call.
    EXPECT_EQ(fired, std::vector<int64_t>{25});
}

TEST_F(TweenTest, SceneUnloadKillsItsObjectsTweensButNotPersistentOnes) {
    engine.RegisterScene("Home", 0, [](Scene&) {});
    engine.RegisterScene("Game", 1, [](Scene&) {});
    // Loaded before the objects are created, so that they belong to Home and are affected when it
    // is replaced.
    engine.LoadScene("Home");
    auto& local = GameObject::Create("Local");
    auto& kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(kept);
    int callbacks = 0;
    const auto localTween =
        Tween::Move(local.transform(), {1, 1}, 1.0f).OnKill([&] { ++callbacks; });
    const auto keptTween = Tween::Move(kept.transform(), {1, 1}, 1.0f);
    const auto untargeted = Tween::DelayedCall(1.0f, [] {});
    engine.StepFrames(5, 0.02);

    engine.LoadScene("Game");
    // Checked without a step in between: the tween is dead as soon as LoadScene returns.
    EXPECT_FALSE(localTween.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(keptTween.IsActive());
    EXPECT_TRUE(untargeted.IsActive()) << "a tween without a target is global";
    // 1.2 s is more than the 0.9 s the kept tween has left, so it reaches its end in the new
    // scene.
    engine.StepFrames(60, 0.02);
    EXPECT_EQ(kept.transform().position(), (Vec3{1, 1}));
}

}  // namespace

namespace {

// Uses TEST and an engine without a tween system, as the fixture would bring its own engine.
// Creating a tween adds the system on demand, but not while a frame is running: then it logs a
// line and returns an inactive handle.
TEST(TweenFacadeTest, AddsItsSystemOutsideAFrameAndRefusesMidFrame) {
    engine::LogCapture log;
    {
        engine::Engine bare{engine::EngineConfig{.seed = 1}};
        // Tries to create a tween from Update, which is inside a frame.
        struct Starter : Component {
            TweenHandle made;
            void Update() override {
                if (!made.IsActive()) made = Tween::DelayedCall(1.0f, [] {});
            }
        };
        auto& starter = GameObject::Create("Starter").AddComponent<Starter>();
        bare.Step(0.02);
        EXPECT_FALSE(starter.made.IsActive()) << "no system to run it";
        EXPECT_TRUE(log.Contains("no TweenSystem"));
        EXPECT_EQ(Tween::Kill(&starter), 0) << "kills never add a system";
        EXPECT_EQ(bare.GetSystem<engine::TweenSystem>(), nullptr);

        int fired = 0;
        // The same call between frames adds the system, and the tween runs: 10 frames are 0.2 s,
        // past its 0.1 s delay.
        Tween::DelayedCall(0.1f, [&] { ++fired; });
        EXPECT_NE(bare.GetSystem<engine::TweenSystem>(), nullptr);
        bare.StepFrames(10, 0.02);
        EXPECT_EQ(fired, 1);
    }
    // The inner scope has destroyed the engine by now, so the call has nowhere to put a tween and
    // returns an inactive handle.
    EXPECT_FALSE(Tween::DelayedCall(1.0f, [] {}).IsActive()) << "no engine at all";
}

}  // namespace
