// The first night's teacher on the small hand-built night: the building lessons' continuation,
// the hand's targets, the first-night-only rule, the tap filter through the rooms' own tap
// handling, the path hint and the pulse, and the panels driving the lessons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/render/Camera.h"
#include "game/data/DataLevel.h"
#include "game/ui/ComputerUI.h"
#include "game/ui/ComputerUpgrade.h"
#include "game/ui/DoorUI.h"
#include "game/ui/DoorUpgrade.h"
#include "game/ui/Hand.h"
#include "game/ui/TowerTab.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialHooks.h"
#include "game/ui/TutorialMove.h"

namespace game::test {
namespace {

using framework::StaticBus;

// The three building-lesson flags as one value, so a test can store, read and compare them
// together. A default one means that no building lesson is stored yet. The tables below fill it by
// position, so the order gun, energy, bts must stay.
struct Flags {
    bool gun = false, energy = false, bts = false;
};

// Writes all three flags, false ones too, so nothing stored by an earlier case survives. It leaves
// completeTut alone, which is why the loops below reset that one separately.
void StoreFlags(Flags f) {
    DataTutorial::SetCompleteTutBuildGun(f.gun);
    DataTutorial::SetCompleteTutBuildEnergy(f.energy);
    DataTutorial::SetCompleteTutBuildBTS(f.bts);
}

// The values are listed in the field order of Flags; a swap here would compile and quietly mix up
// the lessons.
Flags StoredFlags() {
    return {DataTutorial::completeTutBuildGun(), DataTutorial::completeTutBuildEnergy(),
            DataTutorial::completeTutBuildBTS()};
}

// Drops z, as HandAt does, so the hand and the thing it points at compare equal even when they are
// drawn at different depths.
engine::Vec2 Where(const engine::Component& c) {
    return c.transform().position().xy();
}

/// A first night (tutorial pending, night index 0) with the real tutorial installed.
class TutorialTest : public LevelFixture {
protected:
    // Stores the pending tutorial and night index 0 before StartNight, because the night looks at
    // them while it gets ready: with index 2 stored first, another test here finds no path hint at
    // all. The room is mirrored before the content is moved into the night.
    void Begin(bool reverseOwnRoom = false) {
        SetTutorialDone(false);
        DataLevel::level().SetValue(0);
        LevelContent content = SmallContent(3, 1, {});
        content.maps.at("small").rooms[0].reverse = reverseOwnRoom;
        teacher = &Tutorial::Create();
        StartNight(std::move(content), nullptr, std::make_unique<TutorialHooks>(*teacher));
        gameplay->nightClocks = false;
        Step(kFrame);  // the map's parts start
    }
    /// The player sits at room 0's computer (as a claim does) and its cells can be tapped.
    void SeatPlayer() {
        Seat(player(), room(0));
        for (const auto& c : room(0).cells) c->Active(true);
    }
    engine::Vec2 HandAt() const { return teacher->handTut()->transform().position().xy(); }
    // Carries two facts: the sign tells whether the hand is flipped, and the size whether a
    // refused tap is pulsing it. It is -1 at rest beside an upright computer and above 1.05 just
    // after a refusal.
    float HandScaleX() const { return teacher->handTut()->transform().localScale().x; }
    bool MarkerShown() const { return teacher->handMarker()->activeSelf(); }

    Tutorial* teacher = nullptr;
};

// After a device is built its own flag is stored, and the next step is the first flag still false
// in the order gun, energy, bts. For example, a ShockEngine built with only energy stored leaves
// gun missing, so BuildGun follows; with gun and energy stored nothing is missing and the tutorial
// completes.
TEST_F(TutorialTest, EachBuildingLessonContinuesWithTheFirstUntaughtOfTheOtherTwo) {
    using S = TutorialState;
    struct Case {
        TowerType built;
        Flags before;
        S expected;     // the step afterwards
        bool complete;  // completeTut stored, no hand
    };
    // The built device need not be the one the current step asks for: every row starts from
    // BuildGun, yet the EnergyGenerator and ShockEngine rows expect their own flag to be stored.
    const std::vector<Case> cases = {
        {TowerType::Gun, {}, S::BuildEnergy, false},
        {TowerType::Gun, {false, true, false}, S::BuildBTS, false},
        {TowerType::Gun, {false, false, true}, S::BuildEnergy, false},
        {TowerType::Gun, {false, true, true}, S::Complete, true},
        {TowerType::EnergyGenerator, {}, S::BuildGun, false},
        {TowerType::EnergyGenerator, {true, false, false}, S::BuildBTS, false},
        {TowerType::EnergyGenerator, {true, false, true}, S::Complete, true},
        {TowerType::ShockEngine, {}, S::BuildGun, false},
        {TowerType::ShockEngine, {true, false, false}, S::BuildEnergy, false},
        {TowerType::ShockEngine, {false, true, false}, S::BuildGun, false},
        {TowerType::ShockEngine, {true, true, false}, S::Complete, true},
    };
    Begin();
    SeatPlayer();
    // All rows run on the same night, so each must first undo what the row before stored: the
    // three flags, completeTut, the step and the hand's place.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.built)) + " with gun/energy/bts " +
                     std::to_string(c.before.gun) + std::to_string(c.before.energy) +
                     std::to_string(c.before.bts));
        StoreFlags(c.before);
        DataTutorial::SetCompleteTut(false);
        teacher->SetState(S::BuildGun);
        // Without this the hand could still be on the cell from the row before, and the check for
        // the "cell" target would pass even if CheckTutorialTower never moved it.
        teacher->ShowTutDoorUpgrade(true);  // the hand somewhere else first

        teacher->CheckTutorialTower(c.built);
        const Flags after = StoredFlags();
        // Each line reads as "if this kind was built, its flag is stored"; for the other two kinds
        // the first half is true and the line passes.
        EXPECT_TRUE(c.built != TowerType::Gun || after.gun);
        EXPECT_TRUE(c.built != TowerType::EnergyGenerator || after.energy);
        EXPECT_TRUE(c.built != TowerType::ShockEngine || after.bts);
        EXPECT_EQ(teacher->state(), c.expected);
        EXPECT_EQ(DataTutorial::completeTut(), c.complete);
        EXPECT_EQ(teacher->handShown(), !c.complete);
        if (!c.complete) {
            EXPECT_EQ(teacher->handTarget(), "cell");
            // CheckTutorialTower is called directly and no tower is really placed, so cell 0 stays
            // the first empty one in every row.
            EXPECT_EQ(HandAt(), Where(*room(0).cells[0].Get()));
        }
    }
}

// Gun is a lesson that is already stored, while Siren and RepairEngine belong to no lesson. None
// of them may move the step on, store the energy flag or bring up the hand, which nothing in this
// test has shown before.
TEST_F(TutorialTest, ALessonAlreadyStoredOrAnotherKindIsNotCounted) {
    Begin();
    SeatPlayer();
    StoreFlags({true, false, false});
    teacher->SetState(TutorialState::BuildEnergy);
    for (TowerType type : {TowerType::Gun, TowerType::Siren, TowerType::RepairEngine}) {
        SCOPED_TRACE(std::string(ToString(type)));
        teacher->CheckTutorialTower(type);
        EXPECT_EQ(teacher->state(), TutorialState::BuildEnergy);
        EXPECT_FALSE(DataTutorial::completeTutBuildEnergy());
        EXPECT_FALSE(teacher->handShown());
    }
}

TEST_F(TutorialTest, TheThreeDevicesInAnyOrderCompleteTheTutorial) {
    Begin();
    SeatPlayer();
    std::array<TowerType, 3> order = {TowerType::EnergyGenerator, TowerType::Gun,
                                      TowerType::ShockEngine};
    // next_permutation only moves on to greater orders and returns false after the last. Starting
    // from the sorted one is what makes the loop visit all six.
    std::sort(order.begin(), order.end());
    do {
        SCOPED_TRACE(std::string(ToString(order[0])) + ", " + std::string(ToString(order[1])) +
                     ", " + std::string(ToString(order[2])));
        StoreFlags({});
        DataTutorial::SetCompleteTut(false);
        teacher->SetState(TutorialState::BuildGun);
        for (size_t i = 0; i < order.size(); ++i) {
            teacher->CheckTutorialTower(order[i]);
            // The tutorial must complete with the third device and not before: i + 1 is 1, 2 and
            // then 3, and only 3 equals the size of the order.
            EXPECT_EQ(DataTutorial::completeTut(), i + 1 == order.size()) << "after " << i + 1;
        }
        EXPECT_EQ(teacher->state(), TutorialState::Complete);
        EXPECT_FALSE(teacher->handShown());
        EXPECT_TRUE(DataTutorial::completeTutBuildGun() && DataTutorial::completeTutBuildEnergy() &&
                    DataTutorial::completeTutBuildBTS());
    } while (std::next_permutation(order.begin(), order.end()));
}

// The parameter says whether the player's own room is mirrored, which changes where the hand
// stands at the computer and which way it faces.
class TutorialHandTest : public TutorialTest, public ::testing::WithParamInterface<bool> {};

// Walks the hand through its three targets in one night, so each step also checks that the offset,
// the flip and the marker of the step before are gone.
TEST_P(TutorialHandTest, PointsAtTheDoorTheComputerAndTheFirstEmptyCell) {
    const bool reverse = GetParam();
    Begin(reverse);
    teacher->ShowTutDoorUpgrade(true);
    EXPECT_FALSE(teacher->handShown()) << "without a room the hand stays put";
    SeatPlayer();

    teacher->ShowTutDoorUpgrade(true);
    EXPECT_TRUE(teacher->handShown());
    EXPECT_EQ(HandAt(), Where(door(0)));
    EXPECT_EQ(HandScaleX(), 1.0f);
    EXPECT_FALSE(MarkerShown());

    teacher->ShowTutComputerUpgrade(true);
    const engine::Vec2 computer = Where(*room(0).computer.Get());
    // In an upright room the hand stands one unit above the computer and is flipped; in a mirrored
    // room it sits right on it, unflipped. For a computer at y = 3 that gives y = 4 upright and y
    // = 3 mirrored.
    EXPECT_EQ(HandAt(), (engine::Vec2{computer.x, computer.y + (reverse ? 0.0f : 1.0f)}));
    EXPECT_EQ(HandScaleX(), reverse ? 1.0f : -1.0f);
    EXPECT_FALSE(MarkerShown());

    // With cell 0 occupied, the build hand has to skip to cell 1. Its scale must also be back at 1
    // after the flip at an upright computer, and the marker shows for this target alone.
    room(0).cells[0]->BuildTower(TowerType::Gun);
    Step(kFrame);
    teacher->ShowTutBuild(true);
    EXPECT_EQ(HandAt(), Where(*room(0).cells[1].Get())) << "the first empty cell";
    EXPECT_EQ(HandScaleX(), 1.0f);
    EXPECT_TRUE(MarkerShown());
    teacher->ShowTutBuild(false);
    EXPECT_FALSE(teacher->handShown());
}

INSTANTIATE_TEST_SUITE_P(Rooms, TutorialHandTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // gtest appends this to the test's name, so it must be unique for
                             // each value and free of spaces and punctuation.
                             return info.param ? "Mirrored" : "Upright";
                         });

// With no empty cell there is no new target, so the hand is shown again at its last position. It
// is hidden in between so that handShown proves the last call still shows it.
TEST_F(TutorialTest, WithEveryCellTakenTheBuildHandStaysWhereItWas) {
    Begin();
    SeatPlayer();
    teacher->ShowTutBuild(true);
    // Taken while all cells are empty, so this is the spot of the first cell, which the hand must
    // keep once that cell is taken too.
    const engine::Vec2 first = HandAt();
    for (const auto& c : room(0).cells) c->BuildTower(TowerType::Gun);
    Step(kFrame);
    teacher->ShowTutBuild(false);
    teacher->ShowTutBuild(true);
    EXPECT_TRUE(teacher->handShown());
    EXPECT_EQ(HandAt(), first);
}

// The first-night rule follows the stored night index at the moment of each call, not the index
// the night began with: the index changes here in the middle of a running night and the answers
// change with it.
TEST_F(TutorialTest, AfterTheFirstNightNothingIsShownAndNoLessonIsTaught) {
    Begin();
    SeatPlayer();
    // Getting ready on the first night already showed the path hint. It has to be hidden first, or
    // the check below could not tell an ignored ShowTutMove(true) from an old hint.
    teacher->ShowTutMove(false);  // shown when the night got ready
    DataLevel::level().SetValue(1);
    teacher->ShowTutMove(true);
    teacher->ShowTutDoorUpgrade(true);
    teacher->ShowTutComputerUpgrade(true);
    teacher->ShowTutBuild(true);
    EXPECT_FALSE(teacher->handShown());
    EXPECT_FALSE(teacher->tutorialMove()->shown());

    const std::array<std::pair<TutorialState, bool (Tutorial::*)() const>, 3> steps = {{
        {TutorialState::BuildGun, &Tutorial::IsTutorialGun},
        {TutorialState::BuildEnergy, &Tutorial::IsTutorialEnergy},
        {TutorialState::BuildBTS, &Tutorial::IsTutorialBTS},
    }};
    for (const auto& [state, test] : steps) {
        // The same step is asked twice and only the night index differs, so the false answer comes
        // from the night and not from a wrong step. The index goes back to 1 for the next row and
        // for the checks after the loop.
        teacher->SetState(state);
        EXPECT_FALSE((teacher->*test)()) << ToString(state);
        DataLevel::level().SetValue(0);
        EXPECT_TRUE((teacher->*test)()) << ToString(state) << " on the first night";
        DataLevel::level().SetValue(1);
    }
    // The gun flag is still unset here, so on the first night this call would have stored it.
    teacher->CheckTutorialTower(TowerType::Gun);
    EXPECT_FALSE(DataTutorial::completeTutBuildGun()) << "no bookkeeping after the first night";
    teacher->CheckTutorial();
    EXPECT_FALSE(teacher->handShown());
}

// Does not use Begin, because the index has to be 2 before the night gets ready. The empty print
// list says more than a hidden hint: no path was laid at all.
TEST_F(TutorialTest, ANightWithAStoredIndexAboveZeroShowsNoPathHintWhenReady) {
    SetTutorialDone(false);
    DataLevel::level().SetValue(2);
    teacher = &Tutorial::Create();
    StartNight(SmallContent(3, 1, {}), nullptr, std::make_unique<TutorialHooks>(*teacher));
    Step(kFrame);
    EXPECT_EQ(gameplay->state, GameState::Readdy);
    EXPECT_FALSE(teacher->tutorialMove()->shown());
    EXPECT_TRUE(teacher->tutorialMove()->renderers().empty());
}

TEST_F(TutorialTest, TheRoomsLetThroughOnlyTheCurrentLessonsTaps) {
    Begin();
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({8.0f, 4.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>(20.0f);
    SeatPlayer();
    Step(kFrame);
    // One counted event stands for one panel asked to open, so a tap that the filter refuses shows
    // up as no event.
    EventCounter<game::EventTowerBuild> cells;
    EventCounter<game::EventDoorUpgrade> doors;
    EventCounter<game::EventComputerUpgrade> computers;
    // Goes through the camera and the input system instead of calling ClickDoor or ClickComputer,
    // so the tap passes the rooms' own handling, where the filter sits.
    auto tap = [&](engine::Vec2 world) {
        engine.GetSystem<engine::InputSystem>()->PushTap(camera.WorldToScreen({world, 0.0f}));
        Step(3 * kFrame);
    };
    using S = TutorialState;
    struct Case {
        S state;
        bool complete;
        bool cell, door, computer;  // which taps open their panel
    };
    // The last two rows repeat the first two with the tutorial stored as done and turn every
    // refusal into a pass: the stored completion outranks the step. The step Complete without that
    // stored flag still refuses all three taps.
    const std::vector<Case> cases = {
        {S::None, false, false, false, false},
        {S::AirdropSupply, false, false, false, false},
        {S::DoorUpgrade, false, false, true, false},
        {S::ComputerUpgrade, false, false, false, true},
        {S::BuildGun, false, true, false, false},
        {S::BuildEnergy, false, true, false, false},
        {S::BuildBTS, false, true, false, false},
        {S::Complete, false, false, false, false},
        {S::None, true, true, true, true},
        {S::AirdropSupply, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.state)) + (c.complete ? ", tutorial done" : ""));
        DataTutorial::SetCompleteTut(c.complete);
        teacher->SetState(c.state);
        // The counters run on over all rows, so each row compares against its own starting values.
        const int before[3] = {cells.count, doors.count, computers.count};
        tap(Where(*room(0).cells[2].Get()));
        tap(Where(door(0)));
        tap(Where(*room(0).computer.Get()));
        EXPECT_EQ(cells.count - before[0], c.cell ? 1 : 0);
        EXPECT_EQ(doors.count - before[1], c.door ? 1 : 0);
        EXPECT_EQ(computers.count - before[2], c.computer ? 1 : 0);
    }
}

TEST_F(TutorialTest, ARefusedTapPulsesTheLessonsHandAndRefusedTargetsShowNoMarker) {
    Begin();
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({8.0f, 4.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>(20.0f);
    SeatPlayer();
    // With plenty of gold and energy, a marker that stays hidden is held back by the lesson and
    // not by the price.
    player().gold = player().energy = 100000;  // every upgrade affordable
    auto tap = [&](engine::Vec2 world) {
        engine.GetSystem<engine::InputSystem>()->PushTap(camera.WorldToScreen({world, 0.0f}));
        Step(3 * kFrame);
    };

    // Before the door lesson its marker and the computer's wait; they show once allowed.
    teacher->SetState(TutorialState::AirdropSupply);
    Step(kFrame);
    EXPECT_FALSE(door(0).hintShown());
    EXPECT_FALSE(room(0).computer->hintShown());
    teacher->SetState(TutorialState::DoorUpgrade);
    teacher->ShowTutDoorUpgrade(true);
    Step(kFrame);
    EXPECT_TRUE(door(0).hintShown());
    EXPECT_FALSE(room(0).computer->hintShown());

    // A tap on the computer is refused: the hand on the door grows and settles back.
    tap(Where(*room(0).computer.Get()));
    EXPECT_EQ(teacher->nudges(), 1);
    // The tap helper runs only three frames after the tap, so the scale is read while the pulse is
    // still under way.
    EXPECT_GT(HandScaleX(), 1.05f);
    tap(Where(*room(0).cells[2].Get()));
    EXPECT_EQ(teacher->nudges(), 2) << "a second refusal restarts the pulse";
    // The second refusal started the pulse afresh, so the wait covers two full pulses and a
    // margin. The hand must end at 1, not merely near it, or repeated refusals would let its size
    // drift.
    Step(2 * Tutorial::kNudgeSeconds + 0.1);
    EXPECT_FLOAT_EQ(HandScaleX(), 1.0f);
    tap(Where(door(0)));
    EXPECT_EQ(teacher->nudges(), 2) << "the lesson's own target is no refusal";

    // Once the tutorial is done nothing is refused and every marker shows.
    DataTutorial::SetCompleteTut(true);
    // Only a frame runs between storing the flag and the check, so the marker has to follow the
    // stored flag without a call to the teacher.
    Step(kFrame);
    EXPECT_TRUE(room(0).computer->hintShown());
}

TEST_F(TutorialTest, ThePathHintLeadsToTheFreeRoomAndWalksItsFootprints) {
    Begin();
    // Ready: the bot was sent to room 1, so the hint leads from the player to room 0.
    TutorialMove& move = *teacher->tutorialMove();
    ASSERT_TRUE(move.shown());
    const auto& prints = move.renderers();
    // Guards front() and back(), which need a print to exist, and keeps n - 2 further down from
    // wrapping round, as sizes are unsigned.
    ASSERT_GE(prints.size(), 4u);
    const engine::Vec2 first = prints.front()->transform().position().xy();
    const engine::Vec2 last = prints.back()->transform().position().xy();
    const engine::Vec2 start = Where(player());
    const engine::Vec2 goal = Where(*room(0).computer.Get());
    EXPECT_LT(std::hypot(first.x - start.x, first.y - start.y), 1.0f);
    EXPECT_LT(std::hypot(last.x - goal.x, last.y - goal.y), 1.0f) << "ends at room 0's computer";

    // The prints light one by one, 0.15 s apart; 0.3 s after the last all go out and it restarts.
    move.Show(true);
    const size_t n = prints.size();
    EXPECT_EQ(move.litCount(), 1u);
    Step(0.16);
    EXPECT_EQ(move.litCount(), 2u);
    // Brings the time to 0.16 + 0.15 * (n - 2), just past the last print's moment at 0.15 * (n -
    // 1). With ten prints that is 1.36 s against 1.35 s.
    Step(TutorialMove::kStepSeconds * static_cast<double>(n - 2));
    EXPECT_EQ(move.litCount(), n);
    // About 0.41 s after the last print everything is still lit, and about 0.51 s after it the
    // walk has begun again, so the restart has to fall between the two.
    Step(0.4);
    EXPECT_EQ(move.litCount(), n) << "a rest after the last print";
    Step(0.1);
    EXPECT_EQ(move.litCount(), 1u) << "all went out and the walk began again";

    // Sitting down hides the hint and begins the crate lesson.
    SeatPlayer();
    player().OnWorking();
    EXPECT_FALSE(move.shown());
    EXPECT_EQ(move.litCount(), 0u);
    EXPECT_EQ(teacher->state(), TutorialState::AirdropSupply);
}

TEST_F(TutorialTest, TheHandPulsesToNinetyPercentAndBack) {
    Begin();
    SeatPlayer();
    teacher->ShowTutDoorUpgrade(true);
    // The pulse scales this child and not its parent, so it does not disturb the flip and the
    // nudge that HandScaleX reads. The position among the children matters, and the check for Hand
    // catches a changed order.
    const engine::Transform& hand = *teacher->handTut()->transform().GetChild(1);
    ASSERT_NE(hand.gameObject().GetComponent<Hand>(), nullptr);
    Step(kFrame);  // it starts
    // One kPulseSeconds takes the hand down to kPulseScale and a second one brings it back to 1.
    // The tolerance of 0.03 allows for whole frames not ending exactly on those moments.
    Step(Hand::kPulseSeconds);
    EXPECT_NEAR(hand.localScale().x, Hand::kPulseScale, 0.03f);
    EXPECT_NEAR(hand.localScale().y, Hand::kPulseScale, 0.03f);
    Step(Hand::kPulseSeconds);
    EXPECT_NEAR(hand.localScale().x, 1.0f, 0.03f);
}

class TutorialOutcomeTest : public TutorialTest, public ::testing::WithParamInterface<bool> {};

// No lesson is walked through here, so the flags can only come from the end of the night: EndGame
// stores all five after a win and must leave all five unset after a loss, so that the lessons come
// again.
TEST_P(TutorialOutcomeTest, AWonNightStoresEveryLessonAndALostOneNone) {
    const bool win = GetParam();
    Begin();
    gameplay->state = GameState::Play;
    gameplay->EndGame(win);
    EXPECT_EQ(DataTutorial::completeTut(), win);
    EXPECT_EQ(DataTutorial::completeTutAirdrop(), win);
    const Flags f = StoredFlags();
    EXPECT_EQ(f.gun, win);
    EXPECT_EQ(f.energy, win);
    EXPECT_EQ(f.bts, win);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TutorialOutcomeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Won" : "Lost";
                         });

/// The panels of the small night driving the real tutorial (first night, tutorial pending).
class TutorialPanelTest : public PanelFixture {
protected:
    // Here the night starts first, and only then is the tutorial made pending and the hooks put
    // in, the reverse of TutorialTest::Begin. The frame at the end runs with the new hooks in
    // place.
    void Begin() {
        Start();
        SetTutorialDone(false);
        teacher = &Tutorial::Create();
        gameplay->SetTutorialHooks(std::make_unique<TutorialHooks>(*teacher));
        Step(kFrame);
    }
    DoorUpgrade& doorPanel() { return *panels->door.Get(); }
    ComputerUpgrade& computerPanel() { return *panels->computer.Get(); }
    engine::Vec2 HandAt() const { return teacher->handTut()->transform().position().xy(); }

    Tutorial* teacher = nullptr;
};

// The world hand and the panel's own hand take turns: opening the panel hides the first and shows
// the second, and closing it brings the first back. The step stays DoorUpgrade because nothing was
// bought.
TEST_F(TutorialPanelTest, ClosingTheDoorPanelWithoutUpgradingPutsTheHandBackOnTheDoor) {
    Begin();
    teacher->SetState(TutorialState::DoorUpgrade);
    teacher->ShowTutDoorUpgrade(true);
    door(0).ClickDoor();
    Step(kFrame);
    ASSERT_TRUE(doorPanel().isOpen());
    EXPECT_FALSE(teacher->handShown()) << "the world hand makes way for the panel's";
    EXPECT_TRUE(Shown(doorPanel()._doorUIPrice->_handTut));

    Tap(*doorPanel()._closeBtn.Get());
    EXPECT_FALSE(doorPanel().isOpen());
    EXPECT_TRUE(teacher->handShown());
    EXPECT_EQ(teacher->handTarget(), "door");
    EXPECT_EQ(HandAt(), Where(door(0)));
    EXPECT_EQ(teacher->state(), TutorialState::DoorUpgrade);
}

TEST_F(TutorialPanelTest, TheDoorAndComputerUpgradesHandOverToTheBuildingLessons) {
    Begin();
    Wallet(10000, 100);
    teacher->SetState(TutorialState::DoorUpgrade);
    door(0).ClickDoor();
    Step(kFrame);
    // This one tap must raise the door's level and move both the step and the hand on to the
    // computer. The computer's upgrade below does the same towards the first empty cell.
    Tap(*doorPanel()._doorUIPrice->_upgradeBtn.Get());
    EXPECT_EQ(door(0).level, 1);
    EXPECT_EQ(teacher->state(), TutorialState::ComputerUpgrade);
    EXPECT_EQ(teacher->handTarget(), "computer");

    room(0).computer->ClickComputer();
    Step(kFrame);
    EXPECT_FALSE(teacher->handShown());
    ASSERT_TRUE(computerPanel().isOpen());
    EXPECT_TRUE(Shown(computerPanel()._computerUIPrice->_handTut));
    Tap(*computerPanel()._computerUIPrice->_upgradeBtn.Get());
    EXPECT_EQ(room(0).computer->level, 1);
    EXPECT_EQ(teacher->state(), TutorialState::BuildGun);
    EXPECT_EQ(teacher->handTarget(), "cell");
    EXPECT_EQ(HandAt(), Where(cell(0)));
}

// Devices count in whatever order they are built. The generator stores energy while gun is still
// missing, so the step stays BuildGun; the gun then leaves only bts, so BuildBTS follows and the
// tutorial is not complete yet.
TEST_F(TutorialPanelTest, AnEnergyGeneratorBuiltDuringTheGunLessonCountsAndTheGunIsNext) {
    Begin();
    Wallet(1000, 0);
    teacher->SetState(TutorialState::BuildGun);
    teacher->ShowTutBuild(true);
    TapCell(0);
    ASSERT_TRUE(build().isOpen());
    EXPECT_FALSE(teacher->handShown());
    EXPECT_TRUE(Shown(entry(TowerType::Gun)._handTut)) << "the gun is the lesson";
    EXPECT_FALSE(Shown(entry(TowerType::EnergyGenerator)._handTut));

    Tap(*entry(TowerType::EnergyGenerator)._equipBtn.Get());
    ASSERT_NE(cell(0).towerCurrent.Get(), nullptr);
    EXPECT_EQ(cell(0).towerCurrent->type, TowerType::EnergyGenerator);
    EXPECT_FALSE(build().isOpen());
    EXPECT_TRUE(DataTutorial::completeTutBuildEnergy());
    EXPECT_FALSE(DataTutorial::completeTutBuildGun());
    EXPECT_EQ(teacher->state(), TutorialState::BuildGun);
    EXPECT_TRUE(teacher->handShown());
    // Cell 0 now holds the generator, so the first empty cell has moved on by one.
    EXPECT_EQ(HandAt(), Where(cell(1))) << "back on the first empty cell";

    TapCell(1);
    EXPECT_TRUE(Shown(entry(TowerType::Gun)._handTut));
    Tap(*entry(TowerType::Gun)._equipBtn.Get());
    EXPECT_TRUE(DataTutorial::completeTutBuildGun());
    EXPECT_EQ(teacher->state(), TutorialState::BuildBTS);
    EXPECT_FALSE(DataTutorial::completeTut());
}

// With gun and energy stored, only the shock engine is left. It sits under tab 2, so the hand has
// to point at that tab first and not at an entry.
TEST_F(TutorialPanelTest, TheTabHandPointsAtTheShockEnginesTabClearOfEveryEntry) {
    Begin();
    StoreFlags({true, true, false});
    teacher->SetState(TutorialState::BuildBTS);
    TapCell(0);
    ASSERT_TRUE(build().isOpen());
    ASSERT_TRUE(Shown(build()._handTut));
    const auto rectOf = [](const engine::GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->screenRect();
    };
    // The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 10
    // and another from 10 to 20 are clear of each other.
    const auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const engine::Rect hand = rectOf(*build()._handTut.Get());
    const engine::Rect tab = rectOf(build().Tab(2)->_tabBtn->gameObject());
    // The hand's centre lies within the tab's width, yet the two rectangles may not overlap, so
    // the hand must sit above or below the tab.
    EXPECT_LT(std::abs(hand.Center().x - tab.Center().x), tab.width * 0.5f) << "over the tab";
    EXPECT_FALSE(overlap(hand, tab)) << "its caption stays readable";
    for (const TowerUI* e : build().Tab(0)->entries())
        EXPECT_FALSE(overlap(hand, rectOf(e->gameObject()))) << ToString(e->type());

    Tap(*build().Tab(2)->_tabBtn.Get());
    EXPECT_FALSE(Shown(build()._handTut)) << "the tab was found";
}

}  // namespace
}  // namespace game::test
