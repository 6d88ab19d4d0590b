/*
 * Runs nights frame by frame and checks the HUD's clocks and boss counters together with the
 * camera's opening zoom, jumps and following. The night's state links them: the end of the zoom
 * starts the ready countdown, the countdown starts play, and play starts the survival timer and
 * permits camera jumps. StepUntil returns the time it took to reach a state, and the tests add
 * that to their own steps to measure each phase. Only the text format test runs without a scene.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "game/level/Boss.h"

namespace game::test {
namespace {

class HudAndCameraTest : public UiFixture {};

// Nights without bosses: nobody can end them but the clocks.
TEST_F(HudAndCameraTest, ZoomThenCountdownThenSurvivalTimerDecideTheNight) {
    LevelContent content = SmallContent(3, 2, {});
    content.levels[0].time = 40.0f;
    BuildScene(std::move(content));
    ASSERT_FALSE(gameplay->nightClocks) << "the HUD counts the clocks";
    EXPECT_EQ(gameplay->state, GameState::Start);
    EXPECT_FLOAT_EQ(camera().camera()->orthographicSize(), 80.0f);

    // Opening zoom: held for 0.5 s, then 2.5 s of easing down to 8, then ready.
    Step(0.4);
    EXPECT_FLOAT_EQ(camera().camera()->orthographicSize(), 80.0f);
    Step(2.5);
    EXPECT_EQ(gameplay->state, GameState::Start);
    EXPECT_GT(camera().camera()->orthographicSize(), 8.0f);
    const double toReady = StepUntil(GameState::Readdy, 1.0);
    // The 0.02 stands for the frame that has already run when BuildScene returns.
    EXPECT_NEAR(0.02 + 0.4 + 2.5 + toReady, 3.0, 0.05) << "ready 3 s after the start";
    EXPECT_FLOAT_EQ(camera().camera()->orthographicSize(), 8.0f);

    // Ready countdown: reads 30 at first, hands over to play 30 s later.
    engine.Step(kFrame);
    EXPECT_TRUE(hud().readyTextShown());
    EXPECT_EQ(hud().readyText(), "30");
    // The added kFrame is the step taken above to read the first countdown text.
    const double toPlay = kFrame + StepUntil(GameState::Play, 31.0);
    EXPECT_NEAR(toPlay, 30.0, 0.05);
    EXPECT_FALSE(hud().readyTextShown());
    EXPECT_EQ(hud().survivalText(), "00:40") << "the chosen night's time, shown as play starts";

    // Survival timer: the night is won when it runs out.
    Step(20.5);
    // 40 s less 20.5 s leaves 19.5 s, and the timer drops the fraction.
    EXPECT_EQ(hud().survivalText(), "00:19");
    const double toEnd = 20.5 + StepUntil(GameState::EndGame, 21.0);
    EXPECT_NEAR(toEnd, 40.0, 0.05);
    EXPECT_TRUE(Gameplay::isWin);
    EXPECT_EQ(hud().survivalText(), "00:00");
    EXPECT_FLOAT_EQ(hud().timeSurvival(), 0.0f);
}

TEST_F(HudAndCameraTest, WithoutAChosenNightTheTimerRuns150Seconds) {
    LevelContent content = SmallContent(3, 2, {});
    content.levels[0].time = 40.0f;
    // With -1 no level is chosen, so its 40 s are ignored and the timer keeps 150 s, shown as
    // 02:30.
    BuildScene(std::move(content), -1);
    StepUntil(GameState::Play, 40.0);
    ASSERT_EQ(gameplay->state, GameState::Play);
    EXPECT_EQ(hud().survivalText(), "02:30");
    EXPECT_NEAR(StepUntil(GameState::EndGame, 151.0), 150.0, 0.05);
    EXPECT_TRUE(Gameplay::isWin);
}

TEST_F(HudAndCameraTest, ALongNightIsHeldAtTenThousandSecondsOncePlayStarts) {
    LevelContent content = SmallContent(3, 2, {"a"});
    content.levels[0].time = 20000.0f;
    BuildScene(std::move(content));
    EXPECT_FLOAT_EQ(hud().timeSurvival(), 20000.0f);
    StepUntil(GameState::Play, 40.0);
    engine.Step(kFrame);
    // The limit takes hold in play, not while the scene is built. 10000 s is 166 minutes and 40
    // seconds.
    EXPECT_FLOAT_EQ(hud().timeSurvival(), UIGameplay::kTimeSurvivalMax);
    EXPECT_EQ(hud().survivalText(), "166:40");
}

TEST(UIGameplayText, TimerAndCountdownFormats) {
    struct TimerCase {
        float seconds;
        const char* text;
    };
    // The timer drops fractions, so 149.99 reads 02:29. Minutes are not carried into hours, and
    // negative time reads as zero.
    for (const TimerCase& c :
         {TimerCase{150.0f, "02:30"}, TimerCase{149.99f, "02:29"}, TimerCase{59.99f, "00:59"},
          TimerCase{0.0f, "00:00"}, TimerCase{10000.0f, "166:40"}, TimerCase{-3.0f, "00:00"}})
        EXPECT_EQ(UIGameplay::FormatTimer(c.seconds), c.text) << c.seconds;
    struct CountdownCase {
        float seconds;
        const char* text;
    };
    // The countdown rounds to the nearest whole second, and halves go to the even number: 29.5
    // gives 30 but 28.5 gives 28. Plain rounding up of halves would break the second of these.
    for (const CountdownCase& c :
         {CountdownCase{30.0f, "30"}, CountdownCase{29.98f, "30"}, CountdownCase{29.5f, "30"},
          CountdownCase{28.5f, "28"}, CountdownCase{0.4f, "0"}, CountdownCase{-0.2f, "0"}})
        EXPECT_EQ(UIGameplay::FormatCountdown(c.seconds), c.text) << c.seconds;
}

TEST_F(HudAndCameraTest, CameraJumpsOnlyInPlayAndFollowsUntilCleared) {
    BuildScene(SmallContent(3, 2, {"a"}));
    engine::GameObject& cam = camera().gameObject();
    ASSERT_EQ(camera().target(), &player().gameObject())
        << "the camera follows the player from the start";

    StepUntil(GameState::Readdy, 4.0);
    // The target has to go first, since following would move the camera and blur what MoveTo did.
    gameplay->camera().ClearFollow();
    EXPECT_EQ(camera().target(), nullptr);
    const engine::Vec3 before = cam.transform().position();
    gameplay->camera().MoveTo({20.0f, 5.0f});
    Step(1.0);
    EXPECT_EQ(cam.transform().position(), before) << "no jumps before play";

    StepUntil(GameState::Play, 31.0);
    gameplay->camera().MoveTo({20.0f, 5.0f});
    // A jump is still under way after 0.2 s and must have arrived by 0.6 s.
    Step(0.2);
    EXPECT_TRUE(camera().moving());
    Step(0.4);
    EXPECT_FALSE(camera().moving());
    const engine::Vec3 at = cam.transform().position();
    EXPECT_FLOAT_EQ(at.x, 20.0f);
    EXPECT_FLOAT_EQ(at.y, 5.0f);
    // MoveTo is given only x and y; the depth comes from the camera's offset.
    EXPECT_FLOAT_EQ(at.z, camera().offset.z);
}

TEST_F(HudAndCameraTest, BossCountersShowKillsOfEachKind) {
    BuildScene(SmallContent(3, 2, {"a", "b", "a"}));
    // Three bosses of two kinds share two counters: "a" appears twice, "b" once.
    ASSERT_EQ(hud().bossCounters().size(), 2u);
    EXPECT_EQ(hud().bossCounters()[0].id, 1);
    EXPECT_EQ(hud().bossCounters()[0].text, "0/2");
    EXPECT_EQ(hud().bossCounters()[1].text, "0/1");

    StepUntil(GameState::Play, 40.0);
    ASSERT_EQ(gameplay->bosses.size(), 3u);
    // Calling OnDead directly spares the test a fight. The front boss is of kind "a", so only the
    // first counter moves.
    gameplay->bosses.front()->OnDead();
    Step(0.1);
    EXPECT_EQ(hud().bossCounters()[0].text, "1/2");
    EXPECT_EQ(hud().bossCounters()[1].text, "0/1");
}

}  // namespace
}  // namespace game::test
