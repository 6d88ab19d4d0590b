/*
 * Plays a fixed script of animation calls on three knight skeletons and writes down what their
 * tracks show, as text, together with each completion and its frame. Playing the script with and
 * without a system that claims to draw must give equal records. The script runs from components on
 * both sides of the skeletons in the update walk, so a change can land before or after a
 * skeleton's own update in the same frame. Two shorter tests check that a dump is current without
 * an earlier read, and that drawing which starts midway loses no time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

// Skeletons nobody draws or listens to are not advanced every frame; these tests play the same
// night with and without a drawing system and compare everything the tracks show.
namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::SkeletonBehaviour;
using engine::SkeletonData;
using engine::SkeletonGraphic;

const std::filesystem::path kData = ANIM_TEST_DATA_DIR;

// Puts nothing on a screen; the answer of Draws() is all that separates a drawn run from a
// headless one.
struct Screen : engine::EngineSystem {
    bool Draws() const override { return true; }
};

/// Runs the script's action for the current frame when the update walk reaches it.
struct Director : engine::Component {
    // Must be set before the first step, since calling an empty std::function throws.
    std::function<void(int frame)> act;
    // Counts this component's own updates from 0, which keeps the script's frame numbers level
    // with the loop in Play.
    int frame = 0;
    void Update() override { act(frame++); }
};

enum class Frames { Steady, ThreeKinds, AllDifferent };

// Step length for a frame. ThreeKinds cycles through 0.02, 1/60 and 0.031 s for frames 0, 1 and 2;
// AllDifferent grows from 0.01 s at frame 0 to 0.0259 s at frame 159 and never repeats a length.
double FrameSeconds(Frames kind, int frame) {
    switch (kind) {
        case Frames::Steady: return 0.02;
        case Frames::ThreeKinds: return frame % 3 == 0 ? 0.02 : frame % 3 == 1 ? 1.0 / 60 : 0.031;
        case Frames::AllDifferent: return 0.01 + frame * 1e-4;  // more kinds than the engine keeps
    }
    // Reached only for a value outside the enumerators, so that each path returns something.
    return 0.02;
}

// One track as text: name, loop or once, time, whether it is complete, and the queue length. A
// track with no current entry gives "-".
std::string Describe(const SkeletonBehaviour& s, int track) {
    const engine::TrackEntry* e = s.state().Current(track);
    if (!e) return "-";
    char time[64];
    // The hexadecimal form keeps the bits of the double, so two records match only when the times
    // are identical, not merely close.
    std::snprintf(time, sizeof time, "%a", e->trackTime);
    return e->animation + (e->loop ? " loop " : " once ") + time + (e->complete ? " done" : "") +
           " q" + std::to_string(s.state().QueuedCount(track));
}

struct Night {
    std::vector<std::string> seen;   // track states read after some frames
    std::vector<std::string> heard;  // completions, with the frame they came in
};

/// A scripted night: two scene skeletons (one listened to for a while) and an interface one,
/// changed by components walked before and after them, paused, hidden and sped up on the way.
Night Play(bool drawing, Frames frames, int readEvery) {
    Engine eng{EngineConfig{.seed = 1}};
    if (drawing) eng.AddSystem<Screen>();
    auto knight = SkeletonData::LoadFile(kData / "knight.json");
    Night night;
    int frame = 0;

    // Creation order matters here: Early comes before the three skeletons and Late after them.
    auto& early = GameObject::Create("Early").AddComponent<Director>();
    auto& a = GameObject::Create("A").AddComponent<SkeletonAnimation>(knight);
    auto& b = GameObject::Create("B").AddComponent<SkeletonGraphic>(knight);
    auto& c = GameObject::Create("C").AddComponent<SkeletonAnimation>(knight);
    auto& late = GameObject::Create("Late").AddComponent<Director>();
    // The listener reads frame by reference, so it stamps the frame being stepped when the
    // completion arrives, not the one in which it was attached.
    const auto hear = [&](const char* who) {
        return [&night, &frame, who](int track, const std::string& name) {
            night.heard.push_back(std::to_string(frame) + " " + who + std::to_string(track) + name);
        };
    };
    c.OnComplete(hear("C"));
    // A second listener on the same skeleton starts a new animation from inside the completion.
    // The name check ends the chain, as the hit that follows starts nothing more.
    c.OnComplete([&c](int, const std::string& name) {
        if (name == "attack") c.SetAnimation(0, "hit", false);
    });

    a.SetAnimation(0, "idle", true);
    a.SetAnimation(1, "attack", false);
    a.AddAnimation(1, "hit", false);
    a.AddAnimation(1, "run", true);
    b.SetAnimation(0, "run", true);
    // Queues on a track where nothing is playing yet, and with a delay.
    b.AddAnimation(2, "die", false, 0.35f);
    c.SetAnimation(0, "attack", false);

    early.act = [&](int f) {
        if (f == 10) a.SetAnimation(0, "hit", false);
        if (f == 20) a.timeScale = 0.5f;
        if (f == 30) a.AddAnimation(0, "idle", true);
        // A has a listener only from here to frame 65, and gains it while its object is inactive
        // (Late hides it at 33, line f == 40 shows it again). Time not yet applied must come out
        // right across both switches.
        if (f == 35) a.OnComplete(hear("A"));
        if (f == 40) a.gameObject().SetActive(true);
        if (f == 45) a.AddAnimation(0, "attack", false, -0.1f);
        if (f == 50) b.timeScale = 0.0f;
        // The engine's clock stands still until Late restores it at frame 70. The script itself
        // counts updates, not seconds.
        if (f == 60) eng.time().SetTimeScale(0.0f);
        if (f == 65) a.state().ClearCompleteListeners();
        if (f == 75) b.state().ClearTracks();
        if (f == 90) c.SetAnimation(0, "attack", false);
    };
    late.act = [&](int f) {
        if (f == 15) a.SetAnimation(1, "die", false);
        if (f == 25) {
            a.timeScale = 2.0f;
            eng.time().SetTimeScale(0.5f);
        }
        // Late runs after A, so A has had its update for frame 33 before it is hidden.
        if (f == 33) a.gameObject().SetActive(false);
        if (f == 55) b.timeScale = 1.0f;
        if (f == 70) {
            a.ClearTrack(1);
            eng.time().SetTimeScale(1.0f);
        }
        if (f == 80) b.state().SetAnimation(0, "attack", false);
        if (f == 85) a.AddAnimation(3, "run", true, 0.05f);
    };

    // The last scripted change is at frame 90; the remaining frames let its effects play out.
    constexpr int kFrames = 160;
    for (frame = 0; frame < kFrames; ++frame) {
        eng.Step(FrameSeconds(frames, frame));
        // The last frame is read whatever the spacing. With 7 that means frames 6, 13 and so on to
        // 153, then 159; with 1000 it means frame 159 alone.
        if ((frame + 1) % readEvery != 0 && frame + 1 != kFrames) continue;
        for (const SkeletonBehaviour* s : {static_cast<SkeletonBehaviour*>(&a),
                                           static_cast<SkeletonBehaviour*>(&b),
                                           static_cast<SkeletonBehaviour*>(&c)})
            for (int track = 0; track < 4; ++track)
                night.seen.push_back(std::to_string(frame) + " " + s->gameObject().name() +
                                     std::to_string(track) + " " + Describe(*s, track));
    }
    return night;
}

TEST(DeferredAnimationTest, TracksShowTheSameWhetherOrNotAnythingDraws) {
    for (Frames frames : {Frames::Steady, Frames::ThreeKinds, Frames::AllDifferent}) {
        std::map<int, Night> drawn;
        // A read may itself bring a skeleton up to date, so dense, sparse and single reads
        // exercise different stretches of postponed time.
        for (int readEvery : {1, 7, 1000}) {
            SCOPED_TRACE(testing::Message() << "frames " << static_cast<int>(frames)
                                            << ", read every " << readEvery);
            const Night shown = Play(true, frames, readEvery);
            const Night headless = Play(false, frames, readEvery);
            EXPECT_EQ(headless.seen, shown.seen);
            EXPECT_EQ(headless.heard, shown.heard) << "listeners hear the same, in the same frames";
            drawn[readEvery] = shown;
        }
        // Reading does not move anything: the last frame looks the same however often one reads.
        const auto last = [](const Night& n) {
            // Twelve lines are one complete read, here that of the final frame.
            return std::vector<std::string>(n.seen.end() - 12, n.seen.end());
        };
        // The two extremes against each other: headless and read every frame, drawn and read once.
        EXPECT_EQ(last(Play(false, frames, 1)), last(drawn[1000]));
        EXPECT_EQ(drawn[1].heard, drawn[1000].heard);
    }
}

TEST(DeferredAnimationTest, DumpsAndPosesOfDeferredSkeletonsAreUpToDate) {
    for (bool drawing : {false, true}) {
        Engine eng{EngineConfig{.seed = 1}};
        if (drawing) eng.AddSystem<Screen>();
        auto& a = GameObject::Create("A").AddComponent<SkeletonAnimation>(
            SkeletonData::LoadFile(kData / "knight.json"));
        a.SetAnimation(0, "attack", false);
        a.AddAnimation(0, "run", true);
        eng.StepFrames(30, 0.02);  // 0.6 s: the attack is over, the run 0.1 s in
        // The dump is the first look at the tracks after 30 steps, so it has to account for the
        // postponed time by itself.
        const nlohmann::json dump = eng.Dump()["objects"]["A"]["SkeletonAnimation"];
        EXPECT_EQ(dump["tracks"][0]["animation"], "run") << drawing;
        EXPECT_EQ(dump["tracks"][0]["queued"], 0) << drawing;
        EXPECT_NEAR(a.state().Current(0)->animationTime(), 0.1f, 1e-5f) << drawing;
    }
}

// Ten frames pass undrawn and unread, then ten more with a drawing system present; the track must
// hold the time of all twenty.
TEST(DeferredAnimationTest, DrawingStartingLateCatchesUpAndKeepsUpdating) {
    Engine eng{EngineConfig{.seed = 1}};
    auto& a = GameObject::Create("A").AddComponent<SkeletonAnimation>(
        SkeletonData::LoadFile(kData / "knight.json"));
    a.SetAnimation(0, "idle", true);
    eng.StepFrames(10, 0.02);
    eng.AddSystem<Screen>();
    eng.StepFrames(10, 0.02);
    double expected = 0.0;
    // Added up step by step from the float value, because the comparison is exact and a single
    // multiplication could round differently.
    for (int i = 0; i < 20; ++i) expected += static_cast<double>(0.02f);
    EXPECT_EQ(a.state().Current(0)->trackTime, expected);
    int heard = 0;
    a.OnComplete([&](int, const std::string&) { ++heard; });
    a.SetAnimation(0, "hit", false);
    // 15 steps of 0.02 s make 0.3 s, the length of the hit, so its completion is due by the last
    // of them.
    eng.StepFrames(15, 0.02);
    EXPECT_EQ(heard, 1);
}

}  // namespace
