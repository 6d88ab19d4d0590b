/*
 * Drives a supply crate through simulated time and checks its fall, its timer, taps on it, the
 * tutorial stop and its effect on the tap areas below. Begin comes first in each test, because it
 * builds the night, the crate and the camera that the other helpers use. A direct spawn or the
 * player's work at a computer starts the first fall; landing or a tap ends a fall and restarts the
 * timer for the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/level/AirdropSupply.h"

namespace game::test {
namespace {

using Open = game::EventAirdropSupplyOpen;

/// The small night with its crate: it starts 10 units up over the player's room 0 and falls
/// through that room's computer (y 6.5), cells (4.2, 3.0) and door (2.0). A camera over the
/// room lets taps reach the world.
class AirdropSupplyTest : public LevelFixture {
protected:
    // The order matters: the tutorial flag is set before the night starts, and the crate needs
    // room 0 of the started night for its x. One frame then runs before the player is seated by
    // hand, which by itself drops no crate.
    void Begin(bool tutorialDone) {
        SetTutorialDone(tutorialDone);
        StartNight(SmallContent(3, 1, {}));
        gameplay->nightClocks = false;
        const float x = room(0).transform().position().x;  // the rooms come shuffled
        crate = &AirdropSupply::Create({x, 10.0f});
        gameplay->airdropSupply = crate;
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({x, 4.0f, -10.0f});
        camera = &cameraObject.AddComponent<engine::Camera>(12.0f);
        Step(kFrame);  // the crate and the map's parts start
        Seat(player(), room(0));
    }
    float Y() const { return crate->transform().position().y; }
    float StartY() const { return crate->startPosition().y; }
    void TapCrate() {
        // The tap is aimed at where the crate is now, converted to screen coordinates. The three
        // frames that follow give the input time to be handled while the crate may still be
        // moving.
        engine.GetSystem<engine::InputSystem>()->PushTap(
            camera->WorldToScreen(crate->transform().position()));
        Step(3 * kFrame);
    }
    /// Steps frame by frame until `done` holds (at most 60 s); returns the seconds it took.
    template <typename F>
    double StepUntil(F done) {
        // The condition is tested before each frame, so one that already holds returns 0. If it
        // never holds, the result is about 60 s, which fails the callers' checks against 10 or 20
        // s instead of hanging.
        double t = 0.0;
        while (!done() && t < 60.0) {
            Step(kFrame);
            t += kFrame;
        }
        return t;
    }
    engine::GameObject& hand() { return *crate->_handTut.Get(); }
    engine::GameObject& render() { return *crate->_render.Get(); }
    bool TapArea() const {
        return crate->gameObject().GetComponent<engine::BoxCollider2D>()->enabled();
    }

    AirdropSupply* crate = nullptr;
    engine::Camera* camera = nullptr;
    EventCounter<Open> opens;
};

TEST_F(AirdropSupplyTest, ThePlayerSittingDownDropsTheFirstCrateAndABotDoesNot) {
    Begin(true);
    Seat(bot(0), room(1));  // seated by hand: no slide, no drop
    Step(30.0);
    EXPECT_EQ(crate->countFall(), 0) << "no timed crate before the first one";
    EXPECT_FALSE(crate->isSpawn());
    EXPECT_FALSE(render().activeSelf());
    EXPECT_FALSE(TapArea());

    room(2).computer->Working(bot(0));
    Step(1.0);
    EXPECT_EQ(crate->countFall(), 0) << "a bot's seat drops nothing";
    room(0).computer->Working(player());
    Step(1.0);
    EXPECT_EQ(crate->countFall(), 1);
    EXPECT_TRUE(crate->isSpawn());
    EXPECT_TRUE(render().activeSelf());
    EXPECT_TRUE(TapArea());
}

TEST_F(AirdropSupplyTest, AFallTakesTenSecondsOverTwentyUnitsAtASteadySpeed) {
    Begin(true);
    crate->SpawnAirdropSupply();
    const float start = StartY();
    EXPECT_EQ(crate->_posYFallEnd, start - AirdropSupply::kFallDistance);
    double t = 0.0;
    for (double at : {2.5, 5.0, 9.9}) {
        // Steps only the remaining time, so the samples fall at 2.5, 5.0 and 9.9 s in total. At
        // 9.9 s the crate should be 19.8 units below its start.
        Step(at - t);
        t = at;
        EXPECT_NEAR(Y(), start - 2.0f * static_cast<float>(at), 0.05f) << "after " << at << " s";
        EXPECT_TRUE(crate->isSpawn());
    }
    // Brings the total to 10.1 s, just past the end of the ten-second fall.
    Step(0.2);
    EXPECT_FALSE(crate->isSpawn()) << "landed and gone";
    EXPECT_FALSE(render().activeSelf());
}

TEST_F(AirdropSupplyTest, TheNextCrateFallsTwentySecondsAfterTheLastLandedOrWasOpened) {
    struct Case {
        const char* name;
        double openAfter;  // seconds into the fall; < 0: left to land
    };
    // 1.75 s in, the crate hangs over the room's computer: the tap still reaches the crate.
    const std::vector<Case> crates = {{"first, landed", -1.0},
                                      {"second, opened over the computer", 1.75},
                                      {"third, landed", -1.0}};
    Begin(true);
    crate->SpawnAirdropSupply();
    for (size_t i = 0; i < crates.size(); ++i) {
        const Case& c = crates[i];
        SCOPED_TRACE(c.name);
        const int fallen = static_cast<int>(i) + 1;
        ASSERT_EQ(crate->countFall(), fallen);
        if (c.openAfter >= 0.0) {
            // Falling from y 10 at 2 units a second, the crate is at 10 - 3.5 = 6.5 after 1.75 s,
            // the height of the computer.
            Step(c.openAfter);
            const int before = opens.count;
            TapCrate();
            ASSERT_EQ(opens.count, before + 1) << "the tap reached the crate";
            // Only the second crate is opened here, so the event must report false for a first
            // opening.
            EXPECT_EQ(opens.last->firstOpen(), fallen == 1);
        } else {
            EXPECT_NEAR(StepUntil([&] { return !crate->isSpawn(); }), 10.0, 2 * kFrame)
                << "the fall lasts 10 s";
        }
        EXPECT_FALSE(crate->isSpawn());
        EXPECT_FALSE(crate->falling());
        EXPECT_LT(crate->countTimeFall(), 3 * kFrame) << "the timer restarted";
        // The wait also runs after the last case, so a fourth crate has to appear for the test to
        // pass.
        EXPECT_NEAR(StepUntil([&] { return crate->countFall() > fallen; }), 20.0, 4 * kFrame);
        EXPECT_TRUE(crate->isSpawn());
        EXPECT_NEAR(Y(), StartY(), 0.1f) << "from the start marker again";
    }
}

TEST_F(AirdropSupplyTest, NoCrateFallsOnceTheNightHasEnded) {
    Begin(true);
    crate->SpawnAirdropSupply();
    Step(15.0);
    // The crate landed after about 10 s, so the timer stands near 5 of its 20 s. The next 30 s
    // would easily bring a second crate if the timer kept running.
    const float counted = crate->countTimeFall();
    gameplay->EndGame(true);
    Step(30.0);
    EXPECT_EQ(crate->countFall(), 1);
    EXPECT_FLOAT_EQ(crate->countTimeFall(), counted) << "the timer stops";
}

TEST_F(AirdropSupplyTest, TheFirstLessonsCrateWaitsSixUnitsDownWithItsHand) {
    Begin(false);
    crate->SpawnAirdropSupply();
    const float start = StartY();
    EXPECT_TRUE(hand().activeSelf());
    Step(2.0);
    // Local heights are compared, so movement of the hand's parent does not count as bobbing.
    const float handLow = hand().transform().localPosition().y;
    Step(0.25);
    const float handMid = hand().transform().localPosition().y;
    EXPECT_NE(handLow, handMid) << "the hand bobs";
    EXPECT_GE(std::min(handLow, handMid), AirdropSupply::kHandBobY - 0.01f);
    EXPECT_LE(std::max(handLow, handMid), AirdropSupply::kHandRest.y + 0.01f);

    // With the 2.25 s already stepped this passes 32 s, longer than a full fall of 10 s plus the
    // 20 s wait, so a timer left running would have dropped a second crate.
    Step(30.0);
    EXPECT_TRUE(crate->isSpawn()) << "still waiting to be opened";
    EXPECT_FALSE(crate->falling());
    EXPECT_NEAR(Y(), start - AirdropSupply::kTutorialStopDepth, 0.05f);
    EXPECT_EQ(crate->countFall(), 1) << "no second crate while the first waits";
    EXPECT_TRUE(hand().activeSelf());

    TapCrate();
    ASSERT_EQ(opens.count, 1);
    EXPECT_TRUE(opens.last->firstOpen());
    EXPECT_FALSE(hand().activeSelf());
    Step(20.1);
    ASSERT_EQ(crate->countFall(), 2);
    EXPECT_FALSE(hand().activeSelf()) << "the hand shows only over the first crate";
    // Eight seconds at 2 units a second is about 16 units, far below the six-unit stop of the
    // tutorial crate.
    Step(8.0);
    EXPECT_LT(Y(), start - 15.0f) << "a later crate falls all the way";
}

TEST_F(AirdropSupplyTest, APassingCrateSwitchesTapAreasOffForTwoSeconds) {
    Begin(true);
    // The cells are made active before watching starts. A box that was already disabled would be
    // recorded as switched off by the crate at time 0.
    for (const auto& c : room(0).cells) c->Active(true);
    Step(kFrame);
    struct Watched {
        const char* name;
        engine::BoxCollider2D* box;
        double offAt = -1.0;
        double onAgainAt = -1.0;
    };
    std::vector<Watched> watched = {
        {"computer", room(0).computer->gameObject().GetComponent<engine::BoxCollider2D>()},
        {"upper cell", room(0).cells[8]->gameObject().GetComponent<engine::BoxCollider2D>()},
        {"lower cell", room(0).cells[2]->gameObject().GetComponent<engine::BoxCollider2D>()},
        {"door", room(0).door->gameObject().GetComponent<engine::BoxCollider2D>()},
        {"cell of another column",
         room(0).cells[0]->gameObject().GetComponent<engine::BoxCollider2D>()},
    };
    crate->SpawnAirdropSupply();
    // Twelve seconds cover the ten-second fall and the two seconds for which a touched area stays
    // off.
    for (double t = 0.0; t < 12.0; t += kFrame) {
        Step(kFrame);
        for (Watched& w : watched) {
            // A negative time means the change has not been seen yet. Only the first switch-off
            // and the first switch-on after it are kept, so later changes cannot overwrite them.
            if (w.offAt < 0.0 && !w.box->enabled()) w.offAt = t;
            if (w.offAt >= 0.0 && w.onAgainAt < 0.0 && w.box->enabled()) w.onAgainAt = t;
        }
    }
    // Stops before the last entry, the cell in another column, which serves as the control and
    // must keep its negative offAt.
    for (size_t i = 0; i + 1 < watched.size(); ++i) {
        const Watched& w = watched[i];
        SCOPED_TRACE(w.name);
        ASSERT_GE(w.offAt, 0.0) << "the crate touched it";
        EXPECT_NEAR(w.onAgainAt - w.offAt, AirdropSupply::kColliderOffSeconds, 3 * kFrame);
    }
    // Reached in falling order: computer, upper cell, lower cell, door.
    EXPECT_LT(watched[0].offAt, watched[1].offAt);
    EXPECT_LT(watched[1].offAt, watched[2].offAt);
    EXPECT_LT(watched[2].offAt, watched[3].offAt);
    EXPECT_LT(watched.back().offAt, 0.0) << "a cell 2.5 units aside is never touched";
}

}  // namespace
}  // namespace game::test
