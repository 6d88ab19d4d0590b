/*
 * Plays sequences of tweens, intervals and callbacks frame by frame and compares positions and
 * fired events with a timeline worked out by hand. A test builds its sequence first, because the
 * first step locks it, and then steps the engine by kDt. Callbacks append to the shared events
 * list, mostly with the frame they fired in, so both order and timing are checked. With frames of
 * 0.125 s, time t falls on frame t / 0.125: 0.5 s is frame 4.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LogCapture;
using engine::LoopType;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;
using tweentest::TweenTest;

// Frames are 0.125 s, so every time below is exact in binary.
constexpr double kDt = 0.125;

class SequenceTest : public TweenTest {
protected:
    /// A callback that records "name@frame".
    std::function<void()> Mark(std::string name) {
        // The frame number is read when the callback fires, not when it is made. The callback
        // holds the fixture's address, so it must not run after the test object is gone.
        return [this, name] {
            events.push_back(name + "@" + std::to_string(engine.time().frameCount()));
        };
    }
    TweenHandle MoveX(float x, float seconds) {
        // Linear easing keeps the position proportional to time, which the expected values rely
        // on.
        return Tween::MoveLocal(panel.transform(), {x, 0, 0}, seconds).SetEase(Ease::Linear);
    }
    float x() const { return panel.transform().localPosition().x; }

    std::vector<std::string> events;
    GameObject& panel = GameObject::Create("Panel");
};

TEST_F(SequenceTest, PlaysItemsInTimelineOrderWithIntervalsAndCallbacks) {
    auto seq = Tween::Sequence();
    seq.Append(MoveX(1.0f, 0.5f))   // 0.00 .. 0.50
        .AppendCallback(Mark("a"))  // 0.50
        .AppendInterval(0.5f)       // 0.50 .. 1.00
        .Append(MoveX(3.0f, 0.5f))  // 1.00 .. 1.50, starts from x = 1
        .Join(Tween::Scale(panel.transform(), 2.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Mark("b"))
        .AppendCallback(Mark("c"));  // 1.50
    seq.OnComplete(Mark("done"));
    // Three appended stretches of 0.5 s; the joined tween ends at 1.25 and the inserted callback
    // sits at 0.25, so neither extends the total.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

    engine.StepFrames(6, kDt);  // 0.75: in the interval
    EXPECT_EQ(x(), 1.0f);
    // 0.125 s into the second move is a quarter of it: 1 + (3 - 1) * 0.25 = 1.5. The joined scale
    // is halfway through its 0.25 s.
    engine.StepFrames(3, kDt);  // 1.125
    EXPECT_FLOAT_EQ(x(), 1.5f) << "the second move starts where the first ended";
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.5f) << "joined tween runs alongside";
    engine.StepFrames(10, kDt);
    EXPECT_EQ(x(), 3.0f);
    EXPECT_EQ(panel.transform().localScale(), Vec3::One() * 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"b@2", "a@4", "c@12", "done@12"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertPlacesATweenAtATimeAndItsDelayShiftsIt) {
    auto seq = Tween::Sequence();
    // The delay counts from the insertion time: the move runs from 0.75 to 1.25, and the appended
    // callback lands at 1.25, on frame 10.
    seq.Insert(0.5f, MoveX(1.0f, 0.5f).SetDelay(0.25f)).AppendCallback(Mark("end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    engine.StepFrames(6, kDt);
    EXPECT_EQ(x(), 0.0f);
    engine.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    engine.StepFrames(2, kDt);
    EXPECT_EQ(events, std::vector<std::string>{"end@10"});
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayOnBothClocks) {
    for (const bool realTime : {false, true}) {
        SCOPED_TRACE(realTime ? "real time at time scale 0" : "scaled time");
        // At time scale 0 scaled time stands still, so the second pass can only advance through
        // SetUpdate(true).
        engine.time().SetTimeScale(realTime ? 0.0f : 1.0f);
        panel.transform().SetLocalPosition({});
        events.clear();
        // The engine keeps counting frames across both passes, so the end is measured from here.
        const int64_t first = engine.time().frameCount();
        auto seq = Tween::Sequence();
        // Leaves out the frame number, which would differ between the two passes.
        const auto note = [this](const char* name) {
            return [this, name] { events.push_back(name); };
        };
        seq.AppendCallback(note("start"))
            .Append(MoveX(1.0f, 0.5f))
            .InsertCallback(0.25f, note("mid"))
            .AppendCallback(note("end"));
        seq.SetLoops(2, LoopType::Restart).SetUpdate(realTime);
        engine.StepFrames(4, kDt);
        EXPECT_EQ(events, (std::vector<std::string>{"start", "mid", "end", "start"}));
        EXPECT_EQ(x(), 0.0f) << "exactly on the loop boundary: the next loop has begun";
        engine.Step(kDt);
        EXPECT_FLOAT_EQ(x(), 0.25f) << "second loop starts over from the start value";
        const int64_t done = StepUntil([&] { return !seq.IsActive(); }, kDt, 20);
        // Two loops of 0.5 s are 8 frames. The last "end" is not followed by another "start", as
        // no third loop begins.
        EXPECT_EQ(done - first, 8);
        EXPECT_EQ(x(), 1.0f);
        EXPECT_EQ(events, (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end"}));
    }
}

TEST_F(SequenceTest, YoyoPlaysBackwardsAndFiresCallbacksItPasses) {
    auto seq = Tween::Sequence();
    seq.Append(MoveX(1.0f, 0.5f)).InsertCallback(0.25f, Mark("mid")).AppendCallback(Mark("end"));
    seq.SetLoops(2, LoopType::Yoyo);
    // 0.625 s is 0.125 s into the way back: 1 - 0.25 = 0.75.
    engine.StepFrames(5, kDt);
    EXPECT_FLOAT_EQ(x(), 0.75f);
    engine.StepFrames(5, kDt);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FALSE(seq.IsActive());
    // "mid" is passed again at 0.75 s, on frame 6, while "end" at the turning point fires once and
    // not once per direction.
    EXPECT_EQ(events, (std::vector<std::string>{"mid@2", "end@4", "mid@6"}));
}

TEST_F(SequenceTest, KillStopsEverythingAndKillCompletingRunsToTheEnd) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill()");
        panel.transform().SetLocalPosition({});
        events.clear();
        const auto first = MoveX(1.0f, 0.5f);
        const auto second = MoveX(2.0f, 0.5f);
        auto seq = Tween::Sequence();
        seq.Append(first).AppendCallback(Mark("a")).Append(second).AppendCallback(Mark("b"));
        seq.OnComplete(Mark("done")).OnKill(Mark("killed"));
        // 0.25 s in, the first move is halfway and nothing has been recorded yet.
        engine.StepFrames(2, kDt);
        const int64_t now = engine.time().frameCount();
        seq.Kill(complete);
        const std::string at = "@" + std::to_string(now);
        if (complete) {
            EXPECT_EQ(x(), 2.0f);
            // Completing runs the rest of the timeline in order within the current frame, and
            // OnKill comes after OnComplete.
            EXPECT_EQ(events,
                      (std::vector<std::string>{"a" + at, "b" + at, "done" + at, "killed" + at}));
        } else {
            EXPECT_FLOAT_EQ(x(), 0.5f);
            EXPECT_EQ(events, std::vector<std::string>{"killed" + at});
        }
        EXPECT_FALSE(first.IsActive());
        EXPECT_FALSE(second.IsActive());
        const float stopped = x();
        engine.StepFrames(8, kDt);
        EXPECT_EQ(x(), stopped);
    }
}

TEST_F(SequenceTest, EndlessSequenceLoopsUntilKilled) {
    int ends = 0;
    auto seq = Tween::Sequence();
    // Each loop lasts 2 frames, so 20 frames give 10 callbacks.
    seq.AppendInterval(0.25f).AppendCallback([&] { ++ends; });
    seq.SetLoops(-1);
    engine.StepFrames(20, kDt);
    EXPECT_EQ(ends, 10);
    seq.Kill();
    engine.StepFrames(20, kDt);
    EXPECT_EQ(ends, 10);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, NestedSequencePlaysInPlace) {
    auto inner = Tween::Sequence();
    inner.AppendCallback(Mark("inner-start")).Append(MoveX(1.0f, 0.25f));
    inner.AppendCallback(Mark("inner-end"));
    auto outer = Tween::Sequence();
    outer.AppendInterval(0.25f).Append(inner).AppendCallback(Mark("outer-end"));
    engine.StepFrames(6, kDt);
    // The inner timeline is shifted by the 0.25 s interval. Where both end on frame 4, the inner
    // callback comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"inner-start@2", "inner-end@4", "outer-end@4"}));
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(SequenceTest, KillByIdReachesTweensNestedAtAnyDepthAndSparesTheRest) {
    auto inner = Tween::Sequence();
    inner.Append(MoveX(1.0f, 0.5f).SetId("slide")).AppendCallback(Mark("inner-end"));
    auto outer = Tween::Sequence();
    outer.Append(inner).AppendCallback(Mark("outer-end"));
    const auto alone = Tween::DelayedCall(0.25f, Mark("alone")).SetId("other");
    engine.Step(kDt);
    EXPECT_EQ(Tween::Kill("slide"), 1);
    EXPECT_EQ(Tween::Kill("slide"), 0) << "already stopped";
    const float stopped = x();
    engine.StepFrames(6, kDt);
    EXPECT_EQ(x(), stopped) << "the nested move stays where it was killed";
    // Killing the move does not shorten the inner sequence: its end callback still waits for 0.5
    // s.
    EXPECT_EQ(events, (std::vector<std::string>{"alone@2", "inner-end@4", "outer-end@4"}))
        << "the timeline and the other tween play on";
    EXPECT_FALSE(alone.IsActive());
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin) {
    LogCapture log;
    const auto running = MoveX(1.0f, 1.0f);
    engine.Step(kDt);
    auto seq = Tween::Sequence();
    // Two refusals, each logged: a tween that has already started, and the sequence itself.
    seq.Append(running).Append(seq);
    EXPECT_EQ(seq.Duration(), 0.0f);
    EXPECT_TRUE(running.IsActive()) << "a refused tween plays on by itself";
    EXPECT_EQ(log.Count("cannot"), 2);

    // Accepted, because the sequence has not been stepped yet; the same call after the next step
    // changes nothing.
    seq.AppendInterval(0.5f);
    engine.Step(kDt);
    seq.AppendInterval(0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f) << "locked once playing";
}

TEST_F(SequenceTest, DiesWithTheObjectItAnimates) {
    auto seq = Tween::Sequence();
    seq.AppendCallback(Mark("start")).Append(MoveX(1.0f, 0.5f)).AppendCallback(Mark("end"));
    seq.OnKill(Mark("killed"));
    engine.Step(kDt);
    EXPECT_TRUE(Tween::IsTweening(&panel)) << "adopted the target of its tween";
    // From here on x() must not be called, since panel refers to the destroyed object.
    GameObject::Destroy(&panel);
    engine.StepFrames(8, kDt);
    EXPECT_FALSE(seq.IsActive());
    // Neither "end" nor "killed" appears: the loss of the target ends a sequence without its
    // callbacks.
    EXPECT_EQ(events, std::vector<std::string>{"start@1"});
}

}  // namespace
