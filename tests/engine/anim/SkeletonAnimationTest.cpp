/*
 * Drives skeleton components through a stepped engine and checks their skins, track queues,
 * completions, speeds, poses and dumps. The usual pattern is to start or queue animations, advance
 * in steps of 0.1 s, and look at the tracks just before and just after a change is due. The
 * durations in the test data therefore decide the step counts: an attack of 0.5 s ends on the
 * fifth step. One test updates an AnimationState directly, without engine or component.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::SkeletonGraphic;

const std::filesystem::path kData = ANIM_TEST_DATA_DIR;

// googletest builds a new fixture for each test, so objects, clock and time scale never carry over
// from one test to the next.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    // The object's name matters where a test looks for it in the log, as with 'Knight' below. The
    // reference belongs to an object of this fixture's engine and must not outlive it.
    SkeletonAnimation& MakeKnight(const char* name = "Knight") {
        return GameObject::Create(name).AddComponent<SkeletonAnimation>(knight);
    }

    Engine eng{EngineConfig{.seed = 1}};
    // Loaded once and shared as const by the knights of a test; skin and tracks belong to each
    // component, so one knight can attack while another idles.
    std::shared_ptr<const SkeletonData> knight = SkeletonData::LoadFile(kData / "knight.json");
};

TEST_F(SkeletonAnimationTest, SkinSwitchingKeepsThePreviousSkinForUnknownNames) {
    auto& anim = MakeKnight();
    EXPECT_EQ(anim.skinName(), "default") << "starts in the default skin";

    EXPECT_TRUE(anim.SetSkin("red"));
    EXPECT_EQ(anim.skinName(), "red");
    EXPECT_EQ(anim.skin().Find("body")->color, Color::FromRgb(0xD94A4A));

    // Opened only now, so that it counts the lines of the two refused calls and nothing earlier.
    engine::LogCapture log;
    EXPECT_FALSE(anim.SetSkin("purple"));
    EXPECT_FALSE(anim.SetSkin("purple"));
    EXPECT_EQ(anim.skinName(), "red");
    EXPECT_EQ(anim.skin().Find("body")->color, Color::FromRgb(0xD94A4A));
    EXPECT_EQ(log.Count("no skin 'purple'"), 1) << "logged once, not on every call";
}

TEST_F(SkeletonAnimationTest, CombinedSkinsLetLaterSkinsOverrideParts) {
    auto& anim = MakeKnight();
    // Skins are laid over one another from left to right, part by part, and the names are joined
    // with '+' in the same order.
    ASSERT_TRUE(anim.SetCombinedSkin({"default", "red", "hat-cone"}));
    EXPECT_EQ(anim.skinName(), "default+red+hat-cone");
    EXPECT_EQ(anim.skin().Find("body")->color, Color::FromRgb(0xD94A4A)) << "red over default";
    // Parts are not merged field by field: the red body names no shape, so the result has none
    // either.
    EXPECT_EQ(anim.skin().Find("body")->shape, "") << "whole parts are replaced";
    EXPECT_EQ(anim.skin().Find("accent")->color, Color::White()) << "kept from default";
    EXPECT_EQ(anim.skin().Find("hat")->shape, "cone") << "added by the hat";

    // The same two skins in reverse order, passed as a vector. The new combination replaces the
    // earlier one entirely, so the hat is gone.
    ASSERT_TRUE(anim.SetCombinedSkin(std::vector<std::string>{"red", "default"}));
    EXPECT_EQ(anim.skin().Find("body")->color, Color::FromRgb(0x4A90D9)) << "default over red";
    EXPECT_EQ(anim.skin().Find("hat"), nullptr);

    // One unknown name rejects the whole list although hat-cone exists, and an empty list is
    // refused as well.
    EXPECT_FALSE(anim.SetCombinedSkin({"hat-cone", "missing"}));
    EXPECT_FALSE(anim.SetCombinedSkin({}));
    EXPECT_EQ(anim.skinName(), "red+default") << "a bad combination changes nothing";
}

TEST_F(SkeletonAnimationTest, OneShotCompletesExactlyOnceAtItsDurationAndLoopsNeverDo) {
    auto& attacker = MakeKnight("Attacker");
    auto& idler = MakeKnight("Idler");
    std::vector<std::string> completed;
    attacker.OnComplete([&](int track, const std::string& name) {
        EXPECT_EQ(track, 0);
        completed.push_back("attacker:" + name);
    });
    idler.OnComplete([&](int, const std::string& name) { completed.push_back("idler:" + name); });
    ASSERT_TRUE(attacker.SetAnimation(0, "attack", false));
    ASSERT_TRUE(idler.SetAnimation(0, "idle", true));

    eng.StepFrames(4, 0.1);  // attack lasts 0.5 s
    EXPECT_TRUE(completed.empty());
    // The fifth step brings the attack to 0.5 s, and the completion must be delivered within that
    // same step.
    eng.Step(0.1);
    EXPECT_EQ(completed, std::vector<std::string>{"attacker:attack"});
    // Five more seconds, in which the finished attack is updated again and again without a second
    // report.
    eng.StepFrames(50, 0.1);
    EXPECT_EQ(completed, std::vector<std::string>{"attacker:attack"})
        << "reported once; five idle loops report nothing";
    EXPECT_EQ(attacker.currentAnimation(), "attack") << "a finished one-shot holds its last pose";
    EXPECT_EQ(idler.currentAnimation(), "idle");
}

TEST_F(SkeletonAnimationTest, AddAnimationQueuesAfterTheCurrentOne) {
    auto& anim = MakeKnight();
    int completes = 0;
    anim.OnComplete([&](int, const std::string&) { ++completes; });
    anim.SetAnimation(0, "attack", false);  // 0.5 s
    anim.AddAnimation(0, "hit", false);     // 0.3 s, after the attack
    anim.AddAnimation(0, "idle", true);     // after the hit
    // The count leaves out the entry now playing: the attack is current, the hit and the idle
    // wait.
    EXPECT_EQ(anim.state().QueuedCount(0), 2);

    eng.StepFrames(4, 0.1);
    EXPECT_EQ(anim.currentAnimation(), "attack");
    // The timeline is attack from 0 to 0.5 s, hit from 0.5 to 0.8 s, then idle. The checks sit one
    // step on either side of a change.
    eng.Step(0.1);
    EXPECT_EQ(anim.currentAnimation(), "hit");
    eng.StepFrames(2, 0.1);
    EXPECT_EQ(anim.currentAnimation(), "hit");
    eng.Step(0.1);
    EXPECT_EQ(anim.currentAnimation(), "idle");
    // The attack and the hit each report once; the idle loops and adds nothing.
    EXPECT_EQ(completes, 2);

    // After a loop: the queued one waits for the end of the cycle now playing.
    anim.SetAnimation(0, "run", true);  // 0.6 s cycle
    eng.StepFrames(8, 0.1);             // 0.2 s into the second cycle
    // Queued at 0.8 s, while the second cycle runs from 0.6 to 1.2 s. Three steps reach 1.1 s and
    // still show the run; the fourth reaches 1.2 s and starts the attack.
    anim.AddAnimation(0, "attack", false);
    eng.StepFrames(3, 0.1);
    EXPECT_EQ(anim.currentAnimation(), "run");
    eng.Step(0.1);
    EXPECT_EQ(anim.currentAnimation(), "attack");

    // A positive delay counts from the start of the previous entry.
    anim.SetAnimation(0, "idle", true);
    // The idle would otherwise finish its cycle first; with the delay the change comes at 0.3 s,
    // on the third step, in the middle of the loop.
    anim.AddAnimation(0, "die", false, 0.3f);
    eng.StepFrames(2, 0.1);
    EXPECT_EQ(anim.currentAnimation(), "idle");
    eng.Step(0.1);
    EXPECT_EQ(anim.currentAnimation(), "die");

    // SetAnimation drops the queue; a track of its own plays on top.
    anim.AddAnimation(0, "idle", true);
    // At this point die is playing with an idle waiting behind it; the call replaces the first and
    // discards the second.
    anim.SetAnimation(0, "run", true);
    EXPECT_EQ(anim.state().QueuedCount(0), 0);
    ASSERT_TRUE(anim.SetAnimation(1, "hit", false));
    EXPECT_EQ(anim.currentAnimation(1), "hit");
    EXPECT_EQ(anim.currentAnimation(0), "run");
}

// Several tracks in one state: each keeps its exact summed time, completions come lowest track
// first after the whole update, and a long step runs a track through its queue.
TEST_F(SkeletonAnimationTest, TracksKeepExactTimeAndReportCompletionsLowestFirst) {
    engine::AnimationState state(knight);
    std::vector<std::string> completed;
    state.AddCompleteListener([&](int track, const std::string& name) {
        completed.push_back(std::to_string(track) + ":" + name);
    });
    ASSERT_TRUE(state.SetAnimation(0, "idle", true));
    // Started before track 1 on purpose, so the order of completions below can only come from the
    // track numbers.
    ASSERT_TRUE(state.SetAnimation(3, "hit", false));  // 0.3 s
    ASSERT_TRUE(state.SetAnimation(1, "hit", false));
    ASSERT_TRUE(state.AddAnimation(1, "attack", false));  // 0.5 s, after the hit
    // A new state has no entries and so is not playing.
    EXPECT_FALSE(engine::AnimationState(knight).playing());
    EXPECT_TRUE(state.playing());

    double expected = 0.0;
    for (int frame = 0; frame < 3; ++frame) {
        // Checked before each update, so the completions may come from the third one only, when
        // the hits reach 0.3 s.
        EXPECT_TRUE(completed.empty()) << frame;
        state.Update(0.1f);
        // The float step is widened before adding, and the sum is built in the same way as the
        // track's, which is why exact equality can be asked for.
        expected += static_cast<double>(0.1f);
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"1:hit", "3:hit"}));
    EXPECT_EQ(state.Current(0)->trackTime, expected) << "the loop just adds up its frames";
    EXPECT_EQ(state.CurrentName(1), "attack");
    EXPECT_EQ(state.CurrentName(3), "hit") << "a finished one-shot holds";

    completed.clear();
    // The held hit has already been reported and is not reported again; the "3:hit" expected below
    // is this newly queued one.
    ASSERT_TRUE(state.AddAnimation(3, "hit", false));
    ASSERT_TRUE(state.AddAnimation(3, "die", false));
    // Two seconds in one update also finish the attack on track 1. Each entry passed on the way
    // reports its own completion, and the last one stays as the current entry.
    state.Update(2.0f);  // runs track 3 through both queued entries at once
    EXPECT_EQ(completed, (std::vector<std::string>{"1:attack", "3:hit", "3:die"}));
    EXPECT_EQ(state.CurrentName(3), "die");
    EXPECT_EQ(state.QueuedCount(3), 0);
}

TEST_F(SkeletonAnimationTest, CompleteListenerMayStartTheNextAnimation) {
    auto& anim = MakeKnight();
    // Replaces the very track whose completion is being reported, so the state has to tolerate a
    // change from inside a listener. The name check limits it to the attack.
    anim.OnComplete([&](int track, const std::string& name) {
        if (name == "attack") anim.SetAnimation(track, "idle", true);
    });
    anim.SetAnimation(0, "attack", false);
    eng.StepFrames(5, 0.1);
    EXPECT_EQ(anim.currentAnimation(), "idle");
}

TEST_F(SkeletonAnimationTest, UnknownAnimationKeepsThePreviousOne) {
    auto& anim = MakeKnight();
    anim.SetAnimation(0, "run", true);
    engine::LogCapture log;
    EXPECT_FALSE(anim.SetAnimation(0, "dance", true));
    EXPECT_FALSE(anim.AddAnimation(0, "dance", false));
    // The animation is known but the track number is out of range; the call is refused with a
    // message of its own and leaves track 0 alone.
    EXPECT_FALSE(anim.SetAnimation(42, "idle", true));
    EXPECT_EQ(anim.currentAnimation(), "run");
    EXPECT_EQ(anim.state().QueuedCount(0), 0);
    // The refused SetAnimation and AddAnimation share one line for the same missing name.
    EXPECT_EQ(log.Count("'Knight' has no animation 'dance'"), 1) << "once, naming the object";
    EXPECT_EQ(log.Count("track 42"), 1);
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroFreezesSceneSkeletonsButNotInterfaceOnes) {
    auto& scene = MakeKnight();
    auto& screen = GameObject::Create("Menu").AddComponent<SkeletonGraphic>(knight);
    int sceneDone = 0;
    int screenDone = 0;
    scene.OnComplete([&](int, const std::string&) { ++sceneDone; });
    screen.OnComplete([&](int, const std::string&) { ++screenDone; });
    scene.SetAnimation(0, "attack", false);
    screen.SetAnimation(0, "attack", false);

    eng.time().SetTimeScale(0.0f);
    eng.StepFrames(2, 0.1);
    // Taken with the clock already stopped, so ten more steps must leave the pose where it is.
    const engine::Pose frozen = scene.currentPose();
    eng.StepFrames(10, 0.1);
    EXPECT_EQ(sceneDone, 0) << "a paused night freezes scene animations";
    EXPECT_EQ(scene.currentPose().offset, frozen.offset);
    // The interface skeleton has had 12 steps, 1.2 s of unscaled time, which is more than its 0.5
    // s attack needs.
    EXPECT_EQ(screenDone, 1) << "menus animate while the game is paused";

    // The component's own speed multiplies the clock.
    eng.time().SetTimeScale(1.0f);
    // The attack is still at time 0 after the pause. One step of 0.2 s at 2.5 times the speed is
    // 0.5 s, exactly its length.
    scene.timeScale = 2.5f;
    eng.Step(0.2);
    EXPECT_EQ(sceneDone, 1);
    scene.SetAnimation(0, "attack", false);
    // With the engine's clock running at normal speed, the component's own zero is enough to hold
    // the new attack back.
    scene.timeScale = 0.0f;
    eng.StepFrames(10, 0.1);
    EXPECT_EQ(sceneDone, 1);
}

TEST_F(SkeletonAnimationTest, FlipMirrorsThePoseAndDumpsNameSkinAndAnimations) {
    auto& anim = MakeKnight();
    anim.SetSkin("red");
    anim.SetAnimation(0, "attack", false);
    // 0.2 s into a 0.5 s attack the figure is in mid-lunge, so the offset is not zero and its sign
    // can be tested.
    eng.StepFrames(2, 0.1);
    const engine::Pose facingRight = anim.currentPose();
    EXPECT_GT(facingRight.offset.x, 0.0f) << "the lunge goes forward";
    // No step follows before the pose is read again, so flipping takes effect on the pose at once
    // and does not depend on an update.
    anim.flipX = true;
    const engine::Pose facingLeft = anim.currentPose();
    EXPECT_FLOAT_EQ(facingLeft.offset.x, -facingRight.offset.x);
    EXPECT_FLOAT_EQ(facingLeft.scale.x, -facingRight.scale.x);
    EXPECT_FLOAT_EQ(facingLeft.rotation, -facingRight.rotation);

    const auto dump = eng.Dump();
    // Called without an indent, dump() writes compact JSON, so the searched texts have no space
    // after the colon.
    const std::string text = dump.dump();
    EXPECT_NE(text.find("\"skin\":\"red\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"animation\":\"attack\""), std::string::npos) << text;
    EXPECT_NE(text.find("SkeletonAnimation"), std::string::npos) << text;
}

TEST_F(SkeletonAnimationTest, EmptyDataShowsNothingSpecialAndStaysQuiet) {
    engine::LogCapture log;
    // The capture is already open, so the loader's complaint about the missing file is counted at
    // the end.
    auto missing = SkeletonData::LoadFile(kData / "missing.json");
    auto& anim = GameObject::Create("Ghost").AddComponent<SkeletonAnimation>(missing);
    // Built without any data, unlike the other one, which holds the result of a failed load. Both
    // must refuse skins and animations and still survive updates.
    auto& bare = GameObject::Create("Bare").AddComponent<SkeletonAnimation>();
    for (auto* a : {&anim, &bare}) {
        EXPECT_FALSE(a->SetSkin("default"));
        EXPECT_FALSE(a->SetAnimation(0, "idle", true));
        EXPECT_EQ(a->skinName(), "");
    }
    eng.StepFrames(3, 0.1);
    // With nothing to play, the pose is the neutral one: no offset and a scale of 1.
    EXPECT_EQ(anim.currentPose().offset, engine::Vec2{});
    EXPECT_EQ(anim.currentPose().scale, (engine::Vec2{1.0f, 1.0f}));
    // The refused calls on both components add no lines of their own.
    EXPECT_EQ(log.lines().size(), 1u) << "only the loader's line";
}

TEST_F(SkeletonAnimationTest, DoorOpensAndClosesByScale) {
    auto& door = GameObject::Create("Door").AddComponent<SkeletonAnimation>(
        SkeletonData::LoadFile(kData / "door.json"));
    // Without a skin called default the name stays empty until one is chosen.
    EXPECT_EQ(door.skinName(), "") << "no default skin";
    EXPECT_TRUE(door.SetSkin("wood"));
    door.SetAnimation(0, "open", false);
    // Five steps are 0.5 s; the door has finished opening by then and keeps its end pose.
    eng.StepFrames(5, 0.1);
    EXPECT_NEAR(door.currentPose().scale.y, 1.0f, 1e-5f) << "fully open, held";
    door.SetAnimation(0, "close", false);
    eng.StepFrames(5, 0.1);
    // A closed door keeps a tenth of its height instead of vanishing.
    EXPECT_NEAR(door.currentPose().scale.y, 0.1f, 1e-5f) << "closed, held";
}

}  // namespace
