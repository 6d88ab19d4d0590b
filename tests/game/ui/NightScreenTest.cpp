// The night as the player sees and handles it: the HUD's widgets and read-outs, the camera's
// drag and follow, the portraits' jumps, the on-screen joystick, the world views and the
// outcome banner, on the small hand-built night.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "UiFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/pool/PoolManager.h"
#include "game/level/Boss.h"
#include "game/level/CharacterButton.h"
#include "game/level/Joystick.h"
#include "game/level/Tower.h"
#include "game/level/UtilsNumber.h"
#include "game/ui/BossUI.h"
#include "game/ui/BossView.h"
#include "game/ui/BulletView.h"
#include "game/ui/CharacterView.h"
#include "game/ui/DoorView.h"
#include "game/ui/EffectResource.h"
#include "game/ui/HintView.h"
#include "game/ui/JoystickView.h"
#include "game/ui/OutcomeBanner.h"
#include "game/ui/PooledEffect.h"
#include "game/ui/RoomView.h"
#include "game/ui/TowerView.h"
#include "game/ui/UITextGoldEnergy.h"
#include "game/ui/UpgradeBurstView.h"
#include "game/ui/WorldViews.h"

namespace game::test {
namespace {

using engine::InputEvent;
using engine::Vec2;

// Drives the night scene through injected input events and fixed frames, then compares the HUD,
// camera, joystick, views and banner with the state of the level behind them. Tests build a scene
// first, change state or push an event, and step at least one frame before looking, because
// widgets and camera catch up inside the engine's step. Rules that depend on the phase need the
// night brought to Readdy or Play with StepUntil. The tests at the end that check the art use a
// bare engine and the asset folder instead of this fixture.
class NightScreenTest : public UiFixture {
protected:
    NightScreenTest() { engine.AddSystem<engine::UISystem>(); }

    // The system is dereferenced unchecked, so it must already be registered when a test pushes
    // input.
    engine::InputSystem& input() { return *engine.GetSystem<engine::InputSystem>(); }
    /// Pushes one input event and runs the frame that sees it.
    void Push(const InputEvent& e) {
        input().PushEvent(e);
        engine.Step(kFrame);
    }
    engine::Vec3 cameraAt() { return camera().transform().position(); }

    // Both stocks use the same component type, so the gold flag tells them apart. Throwing when
    // none matches fails the calling test at once instead of handing back a null reference.
    UITextGoldEnergy& ReadOut(bool gold) {
        for (UITextGoldEnergy* r : engine.FindObjectsOfType<UITextGoldEnergy>())
            if (r->_gold == gold) return *r;
        throw std::runtime_error("no read-out");
    }
    // Looks for the view on the game object that owns the given component, so a room, door or boss
    // can be passed directly. A missing view throws; tests that only ask whether a view exists
    // call GetComponent themselves.
    template <typename T>
    T& ViewOn(engine::Component& c) {
        T* view = c.gameObject().GetComponent<T>();
        if (!view) throw std::runtime_error("no view");
        return *view;
    }
    /// A night in play with no bosses to end it, the camera free (the player has sat down) and
    /// the supply-crate lesson done, so the camera can be dragged.
    void FreeCameraInPlay() {
        LevelContent content = SmallContent(3, 2, {});
        // The survival time must outlast everything a test does after play begins, since the end
        // of the night blocks dragging too.
        content.levels[0].time = 500.0f;
        BuildScene(std::move(content));
        // The opening zoom takes about 3 s and the countdown 30 s, so play begins near 33 s,
        // inside the 40 s allowed.
        StepUntil(GameState::Play, 40.0);
        // A camera with a target refuses drags and moves by itself, which would spoil the exact
        // position checks.
        camera().SetTarget(nullptr);
        DataTutorial::SetCompleteTutAirdrop(true);
    }
};

// --- HUD --------------------------------------------------------------------------------------

TEST_F(NightScreenTest, ReadOutsHoldTheStockBetweenZeroAndAMillion) {
    BuildScene(SmallContent(3, 2, {"a"}));
    struct Case {
        int gold, energy, goldAfter, energyAfter;
    };
    // The cases sit around both limits: 1200000 is cut to 1000000 and -7 raised to 0, 12345 and 3
    // pass unchanged, 0 stays on the lower edge, and 1000001 is the smallest amount over the top.
    for (const Case& c :
         {Case{1200000, -7, 1000000, 0}, Case{12345, 3, 12345, 3}, Case{0, 1000001, 0, 1000000}}) {
        // The fields are written directly, past any limit, and read back after the step: the stock
        // itself must be clamped, not just the text shown for it.
        player().gold = c.gold;
        player().energy = c.energy;
        engine.Step(kFrame);
        EXPECT_EQ(player().gold, c.goldAfter) << c.gold;
        EXPECT_EQ(player().energy, c.energyAfter) << c.energy;
        EXPECT_EQ(ReadOut(true).shown(), UtilsNumber::Format(c.goldAfter));
        EXPECT_EQ(ReadOut(false).shown(), UtilsNumber::Format(c.energyAfter));
        ASSERT_NE(ReadOut(true)._txt.Get(), nullptr);
        EXPECT_EQ(ReadOut(true)._txt->text(), ReadOut(true).shown());
    }
}

// The read-outs format their text only when the stock moves: every change, back and forth and
// within one compact step, still reaches the text on the frame it happens.
TEST_F(NightScreenTest, ReadOutsFollowEveryChangeOfTheStockOnItsFrame) {
    BuildScene(SmallContent(3, 2, {"a"}));
    // The list covers an unchanged frame (5, 5), neighbours across a thousand (999, 1000), small
    // moves up and back down (1049, 1050, 1000), and a clamped value. 1200000 becomes 1000000
    // during its step, so the 1000000 that follows is again no change.
    for (const int gold : {5, 5, 999, 1000, 1049, 1050, 1000, 7, 1200000, 1000000, 0}) {
        player().gold = gold;
        // Halving gives energy a different value from gold whenever gold is not 0, so swapped
        // read-outs would show. The division drops the remainder: 999 gives 499 and 7 gives 3.
        player().energy = gold / 2;
        engine.Step(kFrame);
        // The expected text is built from the stock after the step, so for 1200000 it is the text
        // of the clamped 1000000.
        const std::string goldText = UtilsNumber::Format(player().gold);
        EXPECT_EQ(ReadOut(true).shown(), goldText) << gold;
        EXPECT_EQ(ReadOut(true)._txt->text(), goldText) << gold;
        EXPECT_EQ(ReadOut(false).shown(), UtilsNumber::Format(player().energy)) << gold;
    }
}

// The clocks' texts are rebuilt only when their whole seconds change; frame by frame they still
// read exactly what the clocks hold.
TEST_F(NightScreenTest, ClockTextsMatchTheClocksOnEveryFrame) {
    LevelContent content = SmallContent(3, 2, {});
    // Three seconds keep the run short while still taking the timer through several whole-second
    // changes down to zero.
    content.levels[0].time = 3.0f;
    BuildScene(std::move(content));
    engine::Text* ready = hud()._timeReaddyTxt.Get();
    engine::Text* survival = hud()._timeSurvivalTxt.Get();
    ASSERT_TRUE(ready && survival);
    int readyFrames = 0;
    int playFrames = 0;
    // The frame cap ends the loop even if the night never does; the counts and the final text
    // checked below then fail instead of the test hanging.
    for (int frame = 0; frame < 3000 && gameplay->state != GameState::EndGame; ++frame) {
        engine.Step(kFrame);
        if (hud().readyTextShown()) {
            ++readyFrames;
            ASSERT_EQ(ready->text(), UIGameplay::FormatCountdown(hud().timeReaddy()))
                << hud().timeReaddy();
        }
        // EndGame is included because the state may change during the step just made. That frame
        // is the loop's last, and its text must match the clock too.
        if (gameplay->state == GameState::Play || gameplay->state == GameState::EndGame) {
            ++playFrames;
            ASSERT_EQ(survival->text(), UIGameplay::FormatTimer(hud().timeSurvival()))
                << hud().timeSurvival();
        }
    }
    // The comparisons above run only while a clock is showing, so without these lower bounds a
    // clock that never appeared would pass unnoticed.
    EXPECT_GT(readyFrames, 1400) << "the whole countdown was watched";
    EXPECT_GT(playFrames, 140) << "the whole survival time was watched";
    EXPECT_EQ(survival->text(), "00:00");
}

TEST_F(NightScreenTest, ClockWidgetsShowTheCountdownThenTheSurvivalTimer) {
    LevelContent content = SmallContent(3, 2, {});
    content.levels[0].time = 40.0f;
    BuildScene(std::move(content));
    engine::Text* ready = hud()._timeReaddyTxt.Get();
    engine::Text* survival = hud()._timeSurvivalTxt.Get();
    ASSERT_TRUE(ready && survival);
    EXPECT_FALSE(ready->gameObject().activeSelf()) << "no countdown during the opening zoom";
    // The survival timer already shows the full time before play, while the countdown widget is
    // still inactive.
    EXPECT_EQ(survival->text(), "00:40");

    // One more frame follows each change of state, so the HUD has had a step in the new state
    // before its widgets are read.
    StepUntil(GameState::Readdy, 4.0);
    engine.Step(kFrame);
    EXPECT_TRUE(ready->gameObject().activeSelf());
    EXPECT_EQ(ready->text(), "30");
    Step(10.0);
    EXPECT_EQ(ready->text(), "20");
    // Ten of the thirty seconds are spent, so about twenty remain and 21 s is enough.
    StepUntil(GameState::Play, 21.0);
    engine.Step(kFrame);
    EXPECT_FALSE(ready->gameObject().activeSelf());
    // Part seconds are dropped: a frame into play slightly less than 40 s is left, which reads
    // 00:39.
    EXPECT_EQ(survival->text(), "00:39");
}

TEST_F(NightScreenTest, TheTimerWidgetShowsTheTenThousandSecondHold) {
    LevelContent content = SmallContent(3, 2, {});
    content.levels[0].time = 20000.0f;
    BuildScene(std::move(content));
    // Minutes are not carried into hours: 20000 s is 333 * 60 + 20, shown as 333:20.
    EXPECT_EQ(hud()._timeSurvivalTxt->text(), "333:20");
    StepUntil(GameState::Play, 40.0);
    engine.Step(kFrame);
    // The timer holds at 10000 s, which is 166 * 60 + 40. A frame into play the text is still the
    // full 166:40, not a second less, because the time really left is far above the hold.
    EXPECT_EQ(hud()._timeSurvivalTxt->text(), "166:40");
}

TEST_F(NightScreenTest, PortraitsFollowTheNightsCharactersPlayerFirst) {
    BuildScene(SmallContent(3, 2, {"a"}));
    ASSERT_EQ(hud().characterButtons.size(), 3u);
    EXPECT_EQ(player().characterButton.Get(), hud().characterButtons[0].Get());
    // The player takes button 0, so bot n owns button n + 1; with two bots the last is button 2.
    // The portrait jump test relies on the same shift.
    EXPECT_EQ(bot(1).characterButton.Get(), hud().characterButtons[2].Get());
    EXPECT_EQ(hud().characterButtons[0]->nameText(), "You");
    EXPECT_TRUE(hud().characterButtons[0]->nameVisible());
    EXPECT_FALSE(hud().characterButtons[1]->nameVisible());
    ASSERT_EQ(hud().bossWidgets().size(), 1u);
    EXPECT_EQ(hud().bossWidgets()[0]->amountText(), "0/1");
}

// --- camera -----------------------------------------------------------------------------------

TEST_F(NightScreenTest, OpeningZoomEasesInAndOut) {
    BuildScene(SmallContent(3, 2, {}));
    // In-out quart from 80 to 8 over 2.5 s after a 0.5 s hold: slow at both ends, 44 half way.
    const auto ease = [](double p) {
        // The two halves meet at p = 0.5, where both give 0.5, hence a size of 80 - 72 * 0.5 = 44.
        // At p = 0.25 the value is 8 * 0.25^4 = 0.03125, a size of 77.75.
        return p < 0.5 ? 8 * std::pow(p, 4) : 1 - std::pow(-2 * p + 2, 4) / 2;
    };
    // A negative value marks the middle size as not yet crossed, so only the first frame at or
    // below 44 is recorded. If that never happens, -1 fails the check against 1.75.
    double t = kFrame, crossed = -1.0;
    float slowStart = 0.0f, slowEnd = 0.0f;
    // The zoom ends at 0.5 + 2.5 = 3.0 s; running on to 3.2 lets the last check see the size at
    // rest.
    while (t < 3.2) {
        engine.Step(kFrame);
        t += kFrame;
        const float size = camera().camera()->orthographicSize();
        if (crossed < 0.0 && size <= 44.0f) crossed = t;
        // The samples are taken at 0.5 + 0.25 * 2.5 = 1.125 s and 0.5 + 0.95 * 2.5 = 2.875 s.
        // Frame times are sums of floating steps, so the nearest frame is picked within half a
        // frame rather than by equality.
        if (std::abs(t - 1.125) < kFrame / 2) slowStart = size;
        if (std::abs(t - 2.875) < kFrame / 2) slowEnd = size;
    }
    EXPECT_NEAR(crossed, 0.5 + 1.25, 0.05);
    EXPECT_NEAR(slowStart, 80.0 - 72.0 * ease(0.25), 1.5);
    EXPECT_NEAR(slowEnd, 80.0 - 72.0 * ease(0.95), 0.5);
    EXPECT_FLOAT_EQ(camera().camera()->orthographicSize(), 8.0f);
}

/// Per-frame movements of a press on the building, and whether they make it a drag.
struct DragCase {
    std::vector<Vec2> steps;
    bool drag;
};

// The parameter carries the movements, so each row of the table runs as its own test in a newly
// built scene.
class DragThresholdTest : public NightScreenTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholdTest, APressCountsAsADragOnceItMovesTenPixelsInAFrame) {
    FreeCameraInPlay();
    Vec2 at{360.0f, 900.0f};  // the building, between the top bar and the joystick's area
    Push(InputEvent::Down(at));
    EXPECT_FALSE(Gameplay::isDrag);
    const engine::Vec3 start = cameraAt();
    const float ppu = camera().camera()->pixelsPerUnit();
    Vec2 moved{};
    // Push runs a whole frame, so each entry is the movement of exactly one frame, which is what
    // the threshold measures.
    for (const Vec2 step : GetParam().steps) {
        at = at + step;
        moved = moved + step;
        Push(InputEvent::Move(at));
    }
    EXPECT_EQ(Gameplay::isDrag, GetParam().drag);
    // The world point first touched stays under the finger.
    EXPECT_NEAR(cameraAt().x, start.x - moved.x / ppu, 1e-3f);
    // The camera moves against the finger, by pixels divided by pixels per world unit. This is
    // checked for the rows that are no drag as well: small movements pan the view but leave the
    // drag flag unset.
    EXPECT_NEAR(cameraAt().y, start.y - moved.y / ppu, 1e-3f);
    Push(InputEvent::Up(at));
    EXPECT_FALSE(camera().dragging());
}

// The first row travels 36 pixels in all but never more than 9 in a frame, so it is no drag. The
// second shows that exactly 10 is enough, after a smaller first move. The third moves 6 and 8, a
// distance of 10 although neither axis reaches it alone.
INSTANTIATE_TEST_SUITE_P(Moves, DragThresholdTest,
                         ::testing::Values(DragCase{{{9, 0}, {9, 0}, {0, 9}, {-9, 0}}, false},
                                           DragCase{{{4, 0}, {10, 0}}, true},
                                           DragCase{{{6, 8}}, true}));

TEST_F(NightScreenTest, ASlowDragStillLetsTheTapThrough) {
    FreeCameraInPlay();
    // The player is seated and working in the room first, so that the door tapped is the player's
    // own.
    Seat(player(), room(0));
    player().OnWorking();
    EventCounter<game::EventDoorUpgrade> doorTaps;
    // Press on the player's door, creep 5 pixels a frame, release: still a tap on the door.
    const Vec2 door = camera().camera()->WorldToScreen(room(0).door->transform().position());
    Push(InputEvent::Down(door));
    Push(InputEvent::Move(door + Vec2{5, 0}));
    Push(InputEvent::Move(door + Vec2{10, 0}));
    // The finger ends 10 pixels from where it began, yet no frame moved more than 5. The view pans
    // along with it, so the door is still under the finger at release.
    Push(InputEvent::Up(door + Vec2{10, 0}));
    engine.Step(kFrame);
    EXPECT_FALSE(Gameplay::isDrag);
    EXPECT_EQ(doorTaps.count, 1);
}

// Each value names one condition that must block a drag on its own.
enum class DragBlock { Following, CrateLesson, NightOver };

class DragBlockTest : public NightScreenTest, public ::testing::WithParamInterface<DragBlock> {};

// Each case starts from a night where dragging works and then breaks a single condition, so a
// refusal can only come from that condition.
TEST_P(DragBlockTest, NoDragWhileFollowingBeforeTheCrateLessonOrOnceTheNightIsOver) {
    FreeCameraInPlay();
    engine::GameObject& mark = engine::GameObject::Create("Mark");
    const DragBlock block = GetParam();
    if (block == DragBlock::Following) camera().SetTarget(&mark);
    if (block == DragBlock::CrateLesson) DataTutorial::SetCompleteTutAirdrop(false);
    if (block == DragBlock::NightOver) gameplay->EndGame(true);
    // The change gets a frame to take effect before the starting position is recorded.
    engine.Step(kFrame);
    const engine::Vec3 start = cameraAt();
    Push(InputEvent::Down({360, 900}));
    // Each move is 40 pixels in one frame, four times the threshold, so distance cannot be the
    // reason the drag is refused.
    Push(InputEvent::Move({400, 900}));
    Push(InputEvent::Move({440, 900}));
    EXPECT_FALSE(Gameplay::isDrag);
    EXPECT_FALSE(camera().dragging());
    // Following moves the camera by itself; otherwise it must stay put.
    if (block != DragBlock::Following) {
        EXPECT_EQ(cameraAt(), start);
    }
    Push(InputEvent::Up({440, 900}));
}

INSTANTIATE_TEST_SUITE_P(Blocks, DragBlockTest,
                         ::testing::Values(DragBlock::Following, DragBlock::CrateLesson,
                                           DragBlock::NightOver));

TEST_F(NightScreenTest, TheCameraCoversItsShareOfTheWayToTheFollowedObjectEachFrame) {
    FreeCameraInPlay();
    engine::GameObject& mark = engine::GameObject::Create("Mark");
    mark.transform().SetPosition({10.0f, 20.0f, 0.0f});
    camera().SetTarget(&mark);
    const engine::Vec3 before = cameraAt();
    engine.Step(kFrame);
    const engine::Vec3 goal = mark.transform().position() + camera().offset;
    // The goal includes the camera's offset, and the share is taken of the gap as it stood before
    // the frame. With a share of 0.1, for example, a gap of 10 would shrink to 9, then to 8.1.
    const engine::Vec3 expected = before + (goal - before) * camera().valueLerp;
    EXPECT_NEAR(cameraAt().x, expected.x, 1e-4f);
    EXPECT_NEAR(cameraAt().y, expected.y, 1e-4f);
    EXPECT_NEAR(cameraAt().z, expected.z, 1e-4f);
}

TEST_F(NightScreenTest, APortraitTapJumpsToItsCharacterOnlyInPlay) {
    BuildScene(SmallContent(3, 2, {}));
    StepUntil(GameState::Readdy, 4.0);
    // Following is switched off so that only a jump can carry the camera to the bot.
    camera().SetTarget(nullptr);
    // Button 1 belongs to bot(0), whose position is compared at the end.
    engine::GameObject& portrait = hud().characterButtons[1]->gameObject();
    const auto centre = engine::UISystem::ScreenCenterOf(portrait);
    ASSERT_TRUE(centre);
    // Unlike Push, this only queues the tap; the Step after it lets the game see it.
    input().PushTap(*centre);
    Step(0.1);
    EXPECT_FALSE(camera().moving()) << "no jumps before play";

    StepUntil(GameState::Play, 31.0);
    input().PushTap(*centre);
    Step(0.1);
    EXPECT_TRUE(camera().moving());
    // With the 0.1 s above, the jump has had about 0.7 s to arrive before the position is
    // compared.
    Step(0.6);
    const engine::Vec3 botAt = bot(0).transform().position();
    EXPECT_NEAR(cameraAt().x, botAt.x, 0.6f) << "the camera went to the bot of the tapped portrait";
}

// --- joystick ---------------------------------------------------------------------------------

TEST_F(NightScreenTest, TheJoystickWalksThePlayerFromReadyUntilItSitsDown) {
    BuildScene(SmallContent(3, 2, {}));
    JoystickView& pad = *engine.FindObjectOfType<JoystickView>();
    Joystick& stick = *player().joystickMove.Get();
    engine.Step(kFrame);
    EXPECT_FALSE(pad.shown()) << "hidden during the opening zoom";
    // A press while the pad is hidden must not be taken, and its release is sent so that it cannot
    // run into the press tested later.
    Push(InputEvent::Down({360, 400}));
    EXPECT_FALSE(pad.pressed());
    Push(InputEvent::Up({360, 400}));

    StepUntil(GameState::Readdy, 4.0);
    engine.Step(kFrame);
    EXPECT_TRUE(pad.shown());
    const float x0 = player().transform().position().x;
    Push(InputEvent::Down({300, 400}));
    EXPECT_TRUE(pad.pressed());
    // The finger is 55 pixels right of the press and the stick reads 0.5, which puts the rim at
    // 110 pixels.
    Push(InputEvent::Move({355, 400}));
    EXPECT_NEAR(stick.direction().x, 0.5f, 1e-3f) << "half way to the pad's rim";
    // 300 pixels is far beyond the rim, so the direction is held at length 1 instead of growing.
    Push(InputEvent::Move({600, 400}));
    EXPECT_NEAR(stick.direction().x, 1.0f, 1e-3f);
    EXPECT_NEAR(stick.direction().y, 0.0f, 1e-3f);
    Step(0.3);
    EXPECT_GT(player().transform().position().x, x0 + 0.5f) << "the player walked right";
    Push(InputEvent::Up({600, 400}));
    // Releasing must bring the direction back to exactly zero, or the player would keep walking.
    EXPECT_EQ(stick.direction(), Vec2{});

    // The arrow keys walk as well.
    Push(InputEvent::KeyPressed(engine::Key::Up));
    EXPECT_NEAR(stick.direction().y, 1.0f, 1e-3f);
    Push(InputEvent::KeyReleased(engine::Key::Up));
    EXPECT_EQ(stick.direction(), Vec2{});

    // Taking a seat and starting work ends the walking phase, and the pad must go with it.
    Seat(player(), room(0));
    player().OnWorking();
    engine.Step(kFrame);
    EXPECT_FALSE(pad.shown()) << "hidden once the player works";
}

// --- world views ------------------------------------------------------------------------------

TEST_F(NightScreenTest, WorldViewsTellWhoseRoomIsWhoseAndWhoseDoorIsStruck) {
    BuildScene(SmallContent(3, 2, {"a"}));
    WorldViews::Install();
    engine.Step(kFrame);
    engine.Step(kFrame);
    for (const auto& r : level().rooms) {
        EXPECT_NE(r->gameObject().GetComponent<RoomView>(), nullptr);
        EXPECT_NE(r->door->gameObject().GetComponent<DoorView>(), nullptr);
    }
    EXPECT_NE(player().gameObject().GetComponent<CharacterView>(), nullptr);
    ASSERT_FALSE(gameplay->bosses.empty());
    EXPECT_NE(gameplay->bosses.front()->gameObject().GetComponent<BossView>(), nullptr);

    Room& mine = room(0);
    Room& theirs = room(1);
    // The player and one bot each take a room and the third stays empty, so all three owner labels
    // can be checked: You, the bot's name and Free.
    Seat(player(), mine);
    Seat(bot(0), theirs);
    engine.Step(kFrame);
    EXPECT_TRUE(ViewOn<RoomView>(mine).ownedByPlayer());
    EXPECT_EQ(ViewOn<RoomView>(mine).ownerText(), "You");
    EXPECT_EQ(ViewOn<RoomView>(theirs).ownerText(), bot(0).nameSkin());
    EXPECT_EQ(ViewOn<RoomView>(room(2)).ownerText(), "Free");

    EXPECT_FALSE(ViewOn<RoomView>(theirs).underAttack());
    // Only the bot's door is struck. The player's room is checked as well, so an alarm raised for
    // all rooms at once would fail.
    theirs.door->OnHit(5.0f);
    engine.Step(kFrame);
    EXPECT_TRUE(ViewOn<RoomView>(theirs).underAttack());
    EXPECT_TRUE(ViewOn<DoorView>(*theirs.door).alarmShown());
    EXPECT_FALSE(ViewOn<RoomView>(mine).underAttack());
    Step(1.5);
    EXPECT_FALSE(ViewOn<RoomView>(theirs).underAttack()) << "the alarm fades once the hits stop";

    mine.door->Protect(5.0f);
    engine.Step(kFrame);
    EXPECT_TRUE(ViewOn<DoorView>(*mine.door).shieldShown());

    // This device is built after the views were installed, so its view has to be attached while
    // the night runs.
    Tower* gun = mine.cells[0]->BuildTower(TowerType::Gun);
    ASSERT_NE(gun, nullptr);
    Step(0.1);
    EXPECT_NE(gun->gameObject().GetComponent<TowerView>(), nullptr) << "a new device gets its view";
}

TEST_F(NightScreenTest, PooledEffectsAndBulletsCarryTheirLooks) {
    BuildScene(SmallContent(3, 2, {"a"}));
    gameplay->fx().GoldPopup({1.0f, 2.0f}, 5);
    gameplay->fx().EnergyPopup({3.0f, 2.0f}, 1);
    gameplay->fx().UpgradeEffect({4.0f, 4.0f}, 1.0f);
    const auto& pool = framework::PoolManager::instance()->allListObject();
    std::vector<engine::GameObject*> popups;
    // The pool also keeps inactive objects for reuse, so only active ones count as popups on
    // screen. Gold and energy popups come from this same list, and the checks below expect them in
    // the order they were requested.
    for (const auto& h : pool.at(0).at(0))
        if (h->activeSelf()) popups.push_back(h.Get());
    // This must stop the test when it fails, because both entries are indexed below.
    ASSERT_EQ(popups.size(), 2u);
    auto text = [](engine::GameObject& popup) {
        return popup.transform().Find("Text")->gameObject().GetComponent<engine::TextRenderer>();
    };
    auto icon = [](engine::GameObject& popup) {
        return popup.transform().Find("Icon")->gameObject().GetComponent<engine::ShapeRenderer>();
    };
    EXPECT_EQ(text(*popups[0])->text(), "+5");
    EXPECT_EQ(text(*popups[1])->text(), "+1");
    EXPECT_NE(icon(*popups[0])->color(), icon(*popups[1])->color()) << "gold and energy look apart";

    engine::GameObject* burst = nullptr;
    for (const auto& h : pool.at(0).at(4))
        if (h->activeSelf()) burst = h.Get();
    ASSERT_NE(burst, nullptr);
    // ViewOn takes a component rather than a game object, so the burst is reached through its
    // pooled effect.
    const UpgradeBurstView& view = ViewOn<UpgradeBurstView>(*burst->GetComponent<PooledEffect>());
    Step(0.3);
    // After 0.3 s the burst must be under way but not half done; if it advances evenly, it lasts
    // between 0.6 and 1.5 s.
    EXPECT_GT(view.progress(), 0.2f);
    EXPECT_LT(view.progress(), 0.5f);

    // Inactive bullets are checked too, so each one already has its view before it is first fired.
    for (const auto& [id, list] : pool.at(1))
        for (const auto& bullet : list)
            EXPECT_NE(bullet->GetComponent<BulletView>(), nullptr) << id;
    for (const auto& hint : pool.at(2).at(1)) EXPECT_NE(hint->GetComponent<HintView>(), nullptr);
    EXPECT_NE(BulletView::LevelColor(0), BulletView::LevelColor(5)) << "one look per gun level";
    EXPECT_LT(BulletView::LevelSize(0), BulletView::LevelSize(5));
}

TEST(NightArt, EveryAnimationOfTheCharacterAndBossSkeletonsLooksDifferent) {
    struct Skeleton {
        const char* file;
        std::vector<std::string> animations;
    };
    for (const Skeleton& s : {Skeleton{"character", {"idle", "run", "computer", "dead"}},
                              Skeleton{"boss", {"idle", "run", "attack", "stun", "dead", "hit"}}}) {
        // Each skeleton gets its own engine, which exists before the objects are created and is
        // destroyed at the end of the pass.
        engine::Engine eng{engine::EngineConfig{.seed = 1}};
        auto data = engine::SkeletonData::LoadFile(std::string(ROOMSIEGE_ASSETS_DIR) + "/anim/" +
                                                   s.file + ".json");
        ASSERT_FALSE(data->empty()) << s.file;
        std::vector<engine::Pose> poses;
        for (const std::string& name : s.animations) {
            auto& object = engine::GameObject::Create(name);
            auto& skeleton = object.AddComponent<engine::SkeletonAnimation>(data);
            ASSERT_TRUE(skeleton.SetAnimation(0, name, true)) << s.file << " " << name;
            // The pose is sampled a little way in, not at time zero, so that an animation's
            // movement counts and not just its first key.
            skeleton.state().Update(0.13f);
            poses.push_back(CharacterView::PoseFor(skeleton));
        }
        // Each pair is compared once: 6 pairs for the character's four animations and 15 for the
        // boss's six.
        for (size_t i = 0; i < poses.size(); ++i)
            for (size_t j = i + 1; j < poses.size(); ++j) {
                const engine::Pose& a = poses[i];
                const engine::Pose& b = poses[j];
                // Two poses count as the same only when all of these values agree within their
                // tolerance, so one visible difference is enough to pass.
                const bool same = std::abs(a.offset.x - b.offset.x) < 1e-3f &&
                                  std::abs(a.offset.y - b.offset.y) < 1e-3f &&
                                  std::abs(a.rotation - b.rotation) < 1e-2f &&
                                  std::abs(a.scale.y - b.scale.y) < 1e-3f &&
                                  std::abs(a.tint.a - b.tint.a) < 1e-3f &&
                                  std::abs(a.flash - b.flash) < 1e-3f;
                EXPECT_FALSE(same)
                    << s.file << ": " << s.animations[i] << " and " << s.animations[j];
            }
    }
}

TEST(NightArt, EverySkinOfTheCatalogueAndEveryBossIsDressed) {
    engine::Engine eng{engine::EngineConfig{.seed = 1}};
    const engine::Resources resources(ROOMSIEGE_ASSETS_DIR);
    auto characters =
        engine::SkeletonData::LoadFile(std::string(ROOMSIEGE_ASSETS_DIR) + "/anim/character.json");
    auto bosses =
        engine::SkeletonData::LoadFile(std::string(ROOMSIEGE_ASSETS_DIR) + "/anim/boss.json");
    SkinManager::instance().Load(resources);
    // An empty catalogue would make the loop below pass without checking a single skin.
    ASSERT_FALSE(SkinManager::instance().skins().empty());
    for (const SkinConfig& skin : SkinManager::instance().skins())
        EXPECT_NE(characters->FindSkin(skin.skin), nullptr) << skin.skin;
    const auto content = LevelContent::Load(resources);
    ASSERT_TRUE(content);
    for (const auto& [key, boss] : content->bosses)
        EXPECT_NE(bosses->FindSkin(boss.skin), nullptr) << key;
    // The skin manager is one shared instance, so what was loaded here is cleared for the tests
    // that follow.
    SkinManager::ResetForTests();
}

// --- outcome ----------------------------------------------------------------------------------

class OutcomeTest : public NightScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OutcomeTest, TheBannerSaysWhetherTheNightWasWonOrLost) {
    const bool win = GetParam();
    BuildScene(SmallContent(3, 2, {"a"}));
    OutcomeBanner& banner = *engine.FindObjectOfType<OutcomeBanner>(true);
    EXPECT_FALSE(banner.shown());
    StepUntil(GameState::Readdy, 4.0);
    // The night is ended straight from the countdown, so the banner depends on the outcome alone
    // and not on play having begun.
    gameplay->EndGame(win);
    engine.Step(kFrame);
    EXPECT_TRUE(banner.shown());
    EXPECT_EQ(banner.titleText(), win ? OutcomeBanner::kWonTitle : OutcomeBanner::kLostTitle);
}

// Bool supplies false and true, one run for the lost night and one for the won.
INSTANTIATE_TEST_SUITE_P(WonAndLost, OutcomeTest, ::testing::Bool());

}  // namespace
}  // namespace game::test
