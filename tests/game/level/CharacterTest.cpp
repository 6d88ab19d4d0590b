/*
 * Tests a night in the game through its characters: claiming rooms, walking, dying, buying,
 * earning at computers, and showing portraits and skins. Most tests build a small level, start it
 * through the fixture's Start, place characters by hand or seat them, step the simulated clock and
 * then compare the state. Sounds, pop-ups and camera moves can't be read back from the game, so
 * two recording hooks write them into the one Recorded that the fixture owns and the tests read.
 * Timed behaviour is usually bracketed, with one check just before the moment and one just after
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/CharacterAnimation.h"
#include "game/level/CharacterButton.h"
#include "game/level/CharacterCombine.h"
#include "game/level/Joystick.h"
#include "game/level/Tower.h"

namespace game::test {
namespace {

/// Records the effects and camera moves the characters and computers ask for.
struct Recorded {
    // One pop-up request, in the order it came. The kind is "gold" or "energy", set by the hook
    // method that was called, so both sorts share one list and tests filter it.
    struct Popup {
        std::string kind;
        engine::Vec2 at;
        int amount = 0;
    };
    std::vector<Popup> popups;
    int walkSounds = 0;
    int upgradeSounds = 0;
    std::vector<engine::Vec2> cameraMoves;
    int clearFollows = 0;
};

// Writes into a Recorded it does not own. The game holds the hook through a unique_ptr, so tests
// read the results from the Recorded and not from the hook.
class RecordingFx : public LevelFxHooks {
public:
    explicit RecordingFx(Recorded& r) : r_(r) {}
    void GoldPopup(engine::Vec2 at, int amount) override {
        r_.popups.push_back({"gold", at, amount});
    }
    void EnergyPopup(engine::Vec2 at, int amount) override {
        r_.popups.push_back({"energy", at, amount});
    }
    void PlayItemUpgrade() override { ++r_.upgradeSounds; }
    void PlayWalk() override { ++r_.walkSounds; }

private:
    Recorded& r_;
};

// MoveTo only notes the target and returns, so tests compare the position that was asked for, not
// where a camera ended up.
class RecordingCamera : public LevelCameraHooks {
public:
    explicit RecordingCamera(Recorded& r) : r_(r) {}
    void MoveTo(engine::Vec2 at) override { r_.cameraMoves.push_back(at); }
    void ClearFollow() override { ++r_.clearFollows; }

private:
    Recorded& r_;
};

/// A skeleton with the character animations, so that the played animation can be read.
std::shared_ptr<const engine::SkeletonData> CharacterSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    // The four part names are the ones the combined-skin test joins, and skin_b is the one it puts
    // on the player. A name missing from this list is how that test provokes a failed combination,
    // so additions here must not include it.
    for (const char* skin :
         {"default", "skin_a", "skin_b", "head_1", "body_1", "eyes_1", "mouth_1"})
        data->AddSkin(engine::Skin(skin));
    data->AddAnimation({CharacterAnimation::kIdle, 1.0f, true});
    data->AddAnimation({CharacterAnimation::kRun, 0.6f, true});
    data->AddAnimation({CharacterAnimation::kComputer, 1.0f, true});
    data->AddAnimation({CharacterAnimation::kDead, 0.8f, false});
    return data;
}

// Dereferences the search result unchecked, so the character's object or its children must hold a
// SkeletonAnimation.
engine::SkeletonAnimation& Model(Character& character) {
    return *character.gameObject().GetComponentInChildren<engine::SkeletonAnimation>();
}

class CharacterTest : public LevelFixture {
protected:
    CharacterTest() { SetTutorialDone(true); }

    // The camera hooks go in with StartNight, but the effect hooks are set after it, so effects
    // asked for while the night is being set up are not recorded. The content is taken by value
    // and moved on: adjust prices and towers before the call.
    Gameplay& Start(LevelContent content) {
        Gameplay& g = StartNight(std::move(content), std::make_unique<RecordingCamera>(rec));
        g.SetFxHooks(std::make_unique<RecordingFx>(rec));
        Step(kFrame);  // the map's parts start
        return g;
    }

    // Dereferences the room's handle directly, so the index must name a room whose computer
    // exists.
    Computer& computer(size_t i) { return *room(i).computer.Get(); }
    engine::Vec2 ComputerAt(size_t i) { return computer(i).transform().position().xy(); }

    /// Steps until `done` holds or `seconds` have passed; true when it held.
    template <typename F>
    bool StepUntil(double seconds, F done) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // last step is followed by the final check after the loop. With seconds = 0 nothing is
        // stepped and the condition is tested once.
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (done()) return true;
            Step(kFrame);
        }
        return done();
    }

    // Shared by both hooks and the test body. It gathers from Start onwards, so a test that counts
    // only a later stretch must clear the list first.
    Recorded rec;
};

// --- claiming a room -----------------------------------------------------------------------

TEST_F(CharacterTest, SecondCharacterAtAComputerIsRefusedAndTheBotWalksToTheLastFreeRoom) {
    Start(SmallContent(3, 1, {}));
    ASSERT_EQ(gameplay->state, GameState::Readdy);
    Bot& b = bot(0);
    b.computerTarget = room(0).computer;  // the bot heads for the room the player takes first

    player().transform().SetPosition({ComputerAt(0), 0.0f});
    // Covers the claim and the 0.2 s seat slide together, which is why the checks below can expect
    // the player on the seat point already.
    Step(0.3);
    ASSERT_EQ(player().state, CharacterState::OnWorking);
    EXPECT_EQ(computer(0).character.Get(), &player());
    EXPECT_EQ(player().computer.Get(), &computer(0));
    EXPECT_EQ(player().room.Get(), &room(0)) << "the room is the player's at once";
    EXPECT_TRUE(door(0).isActive);
    EXPECT_FALSE(player().joystickMove->shown());
    EXPECT_EQ(player().speedMove, 0.0f);
    EXPECT_EQ(rec.clearFollows, 1);
    for (const auto& cell : room(0).cells)
        EXPECT_TRUE(cell->model->activeSelf()) << "the player's cells light up";

    // The seat slide takes 0.2 s and ends on the seat point.
    const engine::Vec2 seat = computer(0).seat->transform().position().xy();
    EXPECT_NEAR(player().transform().position().x, seat.x, 1e-3);
    EXPECT_NEAR(player().transform().position().y, seat.y, 1e-3);
    EXPECT_TRUE(computer(0).seated());

    // Puts the bot right on the occupied computer. The refusal must leave the owner as it was and
    // must not put the bot to work.
    b.transform().SetPosition({ComputerAt(0), 0.0f});
    Step(0.1);
    EXPECT_TRUE(log.Contains("Room already has character: Player"));
    EXPECT_EQ(computer(0).character.Get(), &player());
    EXPECT_NE(b.state, CharacterState::OnWorking);

    // Running, it finds its target taken and picks the last free room in list order.
    Computer* expected = nullptr;
    // There is no break, so a later free room overwrites an earlier one. Room 0 is taken, rooms 1
    // and 2 are free, and expected ends as room 2's computer.
    for (const auto& r : level().rooms)
        if (!r->computer->character) expected = r->computer.Get();
    ASSERT_TRUE(StepUntil(4.0, [&] { return b.state == CharacterState::Run; }))
        << "bots start within 1-3 s";
    // Reaching Run is not enough: the bot still holds the taken target then, and needs a frame in
    // that state to choose again.
    Step(kFrame);
    EXPECT_EQ(b.computerTarget.Get(), expected);
    ASSERT_TRUE(StepUntil(10.0, [&] { return b.state == CharacterState::OnWorking; }));
    EXPECT_EQ(expected->character.Get(), &b);
    EXPECT_EQ(b.room.Get(), expected->room.Get());
    EXPECT_FALSE(b.isRun);
    EXPECT_EQ(b.gameObject().GetComponent<engine::NavMeshAgent>()->speed(), 0.0f);
}

TEST_F(CharacterTest, BotsStartRunningOneToThreeSecondsAfterTheyAreActivated) {
    Start(SmallContent(4, 3, {}));
    // The two waits bracket the random delay: 0.98 s is under the earliest start at 1 s, and 0.98
    // + 2.06 = 3.04 s is past the latest at 3 s. Start has already run one frame, so the first
    // wait must stay short of a full second.
    Step(0.98);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(bot(i).state, CharacterState::Idle);
    Step(2.06);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(bot(i).state, CharacterState::Idle) << "bot " << i;
}

TEST_F(CharacterTest, BotWithoutAFreeRoomStandsStill) {
    Start(SmallContent(2, 2, {}));
    // Both rooms of this level get an owner, the player and bot 1, so bot 0 has nothing left to
    // find.
    Seat(player(), room(0));
    Seat(bot(1), room(1));
    Bot& b = bot(0);
    b.computerTarget.Reset();
    ASSERT_TRUE(StepUntil(4.0, [&] { return b.state == CharacterState::Run; }));
    const engine::Vec2 before = b.transform().position().xy();
    Step(2.0);
    // Passes when there is no target or when the target is already owned. Only a target that is
    // still free would fail.
    EXPECT_FALSE(b.computerTarget.Get() && !b.computerTarget->character);
    EXPECT_NEAR(b.transform().position().x, before.x, 0.05);
    EXPECT_NEAR(b.transform().position().y, before.y, 0.05);
    EXPECT_FALSE(b.isRun);
}

// --- the player's walk -----------------------------------------------------------------------

TEST_F(CharacterTest, PlayerWalksAtItsSpeedWithRunAnimationAndFootstepsAndStopsAtAWall) {
    Start(SmallContent(2, 0, {}));
    Player& p = player();
    Model(p).SetSkeletonData(CharacterSkeleton());
    ASSERT_TRUE(p.joystickMove->shown()) << "shown in Readdy";
    EXPECT_EQ(p.speedMove, 5.0f);

    const engine::Vec2 start = p.transform().position().xy();
    p.joystickMove->SetDirection({0.3f, 0.0f});  // normalised: full speed whatever its length
    Step(1.0);
    // At speed 5, one second covers 5 units. Were the stick's length of 0.3 kept, the walk would
    // be 0.3 * 5 = 1.5 units, far outside the tolerance.
    EXPECT_NEAR(p.transform().position().x - start.x, 5.0f, 0.25f);
    EXPECT_NEAR(p.transform().position().y, start.y, 0.05f);
    EXPECT_TRUE(p.isRun);
    EXPECT_EQ(Model(p).currentAnimation(), CharacterAnimation::kRun);
    EXPECT_FALSE(Model(p).flipX) << "faces right while d.x > 0";
    EXPECT_GE(rec.walkSounds, 3);
    EXPECT_LE(rec.walkSounds, 4);

    // Straight down into the corridor's bottom wall (top face at y = -1.5).
    p.joystickMove->SetDirection({0.0f, -1.0f});
    Step(2.0);
    // Together with the next check this keeps the centre between -1.25 and -1.0, just above the
    // wall's top face. Without the wall, 2 s at speed 5 would carry the body 10 units down.
    EXPECT_GT(p.transform().position().y, -1.5f + 0.25f) << "the wall stops the body";
    EXPECT_LT(p.transform().position().y, -1.0f);
    EXPECT_TRUE(Model(p).flipX) << "d.x = 0 faces left";

    p.joystickMove->SetDirection({});
    Step(0.1);
    EXPECT_FALSE(p.isRun);
    EXPECT_EQ(Model(p).currentAnimation(), CharacterAnimation::kIdle);
}

TEST_F(CharacterTest, PlayerWalksAtItsSpeedWhateverTheFrameRate) {
    Start(SmallContent(2, 0, {}));
    Player& p = player();
    // From 144 frames a second to 10 (several physics steps in one frame), back and forth along
    // the corridor: the distance is the walking time times the speed.
    for (const double frame : {1.0 / 144.0, 1.0 / 60.0, 1.0 / 30.0, 0.02, 0.05, 0.1}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (const float dx : {1.0f, -1.0f}) {
            // Adding 0.5 before the cast rounds to the nearest whole frame. At 1/144 s, 0.6 s is
            // 86.4 frames and becomes 86; at 0.1 s the 0.5 also keeps a quotient slightly below 6
            // from being cut to 5.
            const int frames = static_cast<int>(0.6 / frame + 0.5);
            const float from = p.transform().position().x;
            p.joystickMove->SetDirection({dx, 0.0f});
            engine.StepFrames(frames, frame);
            p.joystickMove->SetDirection({});
            engine.StepFrames(2, frame);  // the last frame's step lands on the next physics step
            // Multiplying by dx makes the leftward walk positive too. The expected distance uses
            // the frames really run, not 0.6 s: 86 frames of 1/144 s give 5 * 86 / 144 = 2.99
            // units. The start is read anew for each walk, so errors do not add up.
            EXPECT_NEAR((p.transform().position().x - from) * dx, 5.0 * frames * frame, 0.05);
        }
    }

    // A night paused by the repair offer's time scale walks nowhere.
    engine.time().SetTimeScale(0.0f);
    const float still = p.transform().position().x;
    p.joystickMove->SetDirection({1.0f, 0.0f});
    // Half a second of frames would be 2.5 units at normal scale. The check after it is exact,
    // with no tolerance, because a stopped clock must not move the body at all.
    engine.StepFrames(30, 1.0 / 60.0);
    EXPECT_EQ(p.transform().position().x, still);
    engine.time().SetTimeScale(1.0f);
}

TEST_F(CharacterTest, HiddenJoystickBeforeReadyKeepsThePlayerStill) {
    // Does not use Start, after which the night is already in Readdy. With the timed camera hooks
    // that state comes later: the joystick is still hidden at the beginning and must be shown by
    // 1.0 + 2.1 = 3.1 s.
    StartNight(SmallContent(2, 0, {}), std::make_unique<TimedCameraHooks>());
    Player& p = player();
    EXPECT_FALSE(p.joystickMove->shown());
    const engine::Vec2 start = p.transform().position().xy();
    Step(1.0);
    EXPECT_NEAR(p.transform().position().x, start.x, 1e-4);
    Step(2.1);
    EXPECT_TRUE(p.joystickMove->shown()) << "OnActive in Readdy";
}

// --- death ---------------------------------------------------------------------------------

TEST_F(CharacterTest,
       DeathStopsIncomePlaysTheDeathAnimationHalfASecondLaterAndThePlayersEndsTheNightLost) {
    Start(SmallContent(3, 1, {}));
    Bot& b = bot(0);
    Model(b).SetSkeletonData(CharacterSkeleton());
    engine::GameObject& portraitObject = engine::GameObject::Create("Portrait");
    CharacterButton& portrait = portraitObject.AddComponent<CharacterButton>();
    // Links the portrait by hand, so that the bot's death has a marker to set.
    b.characterButton = &portrait;

    Seat(b, room(1));
    const int gold = b.gold;
    // The extra 0.05 s lets the second payment arrive while staying well clear of a third: two
    // payments of 2 add 4 gold.
    Step(2.05);
    ASSERT_EQ(gameplay->state, GameState::Readdy);
    EXPECT_EQ(b.gold, gold + 2 * 2) << "income runs in Readdy: 2 gold a second";

    b.OnDead();
    EXPECT_EQ(b.state, CharacterState::Dead);
    EXPECT_TRUE(portrait.deadMarker());
    // The two waits put checks at 0.4 s and 0.6 s after death, either side of the half-second
    // delay.
    Step(0.4);
    EXPECT_NE(Model(b).currentAnimation(), CharacterAnimation::kDead);
    Step(0.2);
    EXPECT_EQ(Model(b).currentAnimation(), CharacterAnimation::kDead);
    const int atDeath = b.gold;
    // Long enough to notice any income that went on: 3 s at 2 gold would add 6.
    Step(3.0);
    EXPECT_EQ(b.gold, atDeath) << "a dead owner earns nothing";
    EXPECT_EQ(computer(1).character.Get(), &b) << "the computer stays the dead bot's";
    EXPECT_EQ(gameplay->state, GameState::Readdy) << "a bot's death decides nothing";

    Seat(player(), room(0));
    player().OnDead();
    // The second call must change nothing: the log may hold "End game" only once.
    player().OnDead();
    EXPECT_EQ(gameplay->state, GameState::EndGame);
    EXPECT_FALSE(Gameplay::isWin);
    EXPECT_EQ(log.Count("End game"), 1);
    ASSERT_FALSE(rec.cameraMoves.empty());
    EXPECT_NEAR(rec.cameraMoves.back().x, player().transform().position().x, 1e-4);
}

// --- bots' purchases -------------------------------------------------------------------------

TEST_F(CharacterTest, BotDoorAndComputerUpgradesAreAllOrNothingWithTheirSurcharges) {
    LevelContent content = SmallContent(3, 1, {});
    // Entry 0 is the price of leaving level 0. Bots pay a gold surcharge on top, 20 for a door and
    // 50 for a computer, so the exact prices in the cases are 30 + 20 = 50 and 10 + 50 = 60.
    // Energy has no surcharge.
    content.doorConfigs[0].goldPrice = 30;
    content.doorConfigs[0].energyPrice = 5;
    content.computerConfigs[0].goldPrice = 10;
    content.computerConfigs[0].energyPrice = 2;
    Start(std::move(content));
    Bot& b = bot(0);
    Seat(b, room(1));

    struct Case {
        const char* what;
        bool door;
        int gold, energy;
        int goldAfter, energyAfter, levelAfter;
    };
    // Each purchase is tried at its exact price, then one gold short and one energy short. A
    // refusal must leave both resources whole, so the sufficient one must not be spent when the
    // other falls short.
    const Case cases[] = {
        {"door, exact price", true, 50, 5, 0, 0, 1},
        {"door, a gold short", true, 49, 5, 49, 5, 0},
        {"door, an energy short", true, 50, 4, 50, 4, 0},
        {"computer, exact price", false, 60, 2, 0, 0, 1},
        {"computer, a gold short", false, 59, 2, 59, 2, 0},
        {"computer, an energy short", false, 60, 1, 60, 1, 0},
    };
    for (const Case& c : cases) {
        // Level and resources are written afresh for each case, as a successful purchase would
        // otherwise change the price of the next one.
        door(1).level = 0;
        computer(1).level = 0;
        b.gold = c.gold;
        b.energy = c.energy;
        if (c.door)
            b.UpgradeDoor();
        else
            b.UpgradeComputer();
        EXPECT_EQ(b.gold, c.goldAfter) << c.what;
        EXPECT_EQ(b.energy, c.energyAfter) << c.what;
        EXPECT_EQ(c.door ? door(1).level : computer(1).level, c.levelAfter) << c.what;
    }

    // At the last level nothing is bought.
    door(1).level = door(1).levelMax;
    computer(1).level = computer(1).levelMax;
    // Far more than the level 0 prices set above, so that the refusal comes from the last level
    // and not from a lack of means.
    b.gold = 1000;
    b.energy = 1000;
    b.UpgradeDoor();
    b.UpgradeComputer();
    EXPECT_EQ(b.gold, 1000);
}

LevelContent ContentWithFridge() {
    LevelContent content = SmallContent(3, 1, {});
    // The table is indexed by the tower type's value, so the entry must sit in the fridge's own
    // slot. Its two rows are the prices for levels 0 and 1.
    content.towers[static_cast<size_t>(TowerType::Fridge)] =
        SmallTower(TowerType::Fridge, 1,
                   {{{"skin", "f1"}, {"goldPrice", 70}, {"energyPrice", 3}, {"reduceDamage", 10}},
                    {{"skin", "f2"}, {"goldPrice", 90}, {"energyPrice", 4}, {"reduceDamage", 20}}});
    return content;
}

TEST_F(CharacterTest, BotDrawingAFridgeOnAGunCellRaisesTheGunAtTheFridgesPriceForTheGunsLevel) {
    Start(ContentWithFridge());
    Bot& b = bot(0);
    Seat(b, room(1));
    // Fills all 12 cells, so whichever cell the bot draws holds a gun. Building on the cell
    // directly goes past the limit of 6 guns that a bot keeps to.
    for (const auto& cell : room(1).cells) ASSERT_TRUE(cell->BuildTower(TowerType::Gun));
    Step(kFrame);

    // Exactly the fridge's first row, which matches guns at level 0. The second row, 90 gold and 4
    // energy, would be out of reach, so a wrong row shows up as no purchase.
    b.gold = 70;
    b.energy = 3;
    b.BuildTower(TowerType::Fridge);
    EXPECT_EQ(b.gold, 0);
    EXPECT_EQ(b.energy, 0);
    int raised = 0;
    // The drawn cell is not known, so the levels are summed: all guns start at 0 and a total of 1
    // means a single upgrade.
    for (const auto& cell : room(1).cells) raised += cell->towerCurrent->level;
    EXPECT_EQ(raised, 1) << "one gun went up a level";
    EXPECT_EQ(room(1).AmountTower(TowerType::Fridge), 0);
    EXPECT_EQ(room(1).AmountTower(TowerType::Gun), 12);
}

TEST_F(CharacterTest, BotBuildsGunsOnTheFirstCellsOtherDevicesOnTheLastTenWithinTheirLimits) {
    Start(ContentWithFridge());
    Bot& b = bot(0);
    Seat(b, room(1));
    // Plenty of both, so that the limits and the cell ranges decide the outcome and not the price.
    // The many rounds make up for the random choice of cell.
    b.gold = 100000;
    b.energy = 100000;
    for (int i = 0; i < 40; ++i) {
        b.BuildTower(TowerType::Gun);
        b.BuildTower(TowerType::Fridge);
    }
    const auto& cells = room(1).cells;
    // Guns belong on cells 0 to 5 and other devices on 2 to 11, so either may stand on 2 to 5.
    // Empty cells are skipped.
    for (size_t i = 0; i < cells.size(); ++i) {
        const Tower* t = cells[i]->towerCurrent.Get();
        if (!t) continue;
        if (t->type == TowerType::Gun) {
            EXPECT_LT(i, 6u) << "the gun's amountLimit is 6";
        } else {
            EXPECT_GE(i, 2u) << "the last 10 of 12 cells";
        }
    }
    EXPECT_GT(room(1).AmountTower(TowerType::Gun), 0);
    EXPECT_LE(room(1).AmountTower(TowerType::Gun), 6);
    // The fridge's amountLimit is 1: later draws only raise what stands on the drawn cell.
    EXPECT_EQ(room(1).AmountTower(TowerType::Fridge), 1);
}

// --- computers -------------------------------------------------------------------------------

TEST_F(CharacterTest, SkinBonusesOnTheComputersIncome) {
    struct Case {
        const char* skin;
        int goldPerSecond;
        int energyPerSecond;
    };
    LevelContent content = SmallContent(4, 3, {});
    content.computerConfigs[0].gold = 3;
    Start(std::move(content));
    const Case cases[] = {{"Alpha", 3, 0}, {"Hawaiii", 4, 0}, {"Pika Pika", 3, 1}};
    // Bot i takes room i + 1, which leaves room 0 unclaimed. Resources are zeroed before seating,
    // so the totals below are income alone.
    for (size_t i = 0; i < 3; ++i) {
        Wear(bot(i), cases[i].skin);
        bot(i).gold = 0;
        bot(i).energy = 0;
        Seat(bot(i), room(i + 1));
    }
    rec.popups.clear();
    // Room for three payments: 9 gold for the plain skin, 12 for the one that adds a gold each
    // time, and 9 gold with 3 energy for the last.
    Step(3.1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bot(i).gold, 3 * cases[i].goldPerSecond) << cases[i].skin;
        EXPECT_EQ(bot(i).energy, 3 * cases[i].energyPerSecond) << cases[i].skin;
    }
    // Pop-ups rise from fixed offsets over the computer.
    const engine::Vec2 at = ComputerAt(3);  // the "Pika Pika" owner's
    int gold = 0, energy = 0;
    for (const auto& p : rec.popups) {
        // All bots' pop-ups share one list, so the x position picks out this computer's. Gold and
        // energy have the same x offset and differ in height, 1.0 against 0.5.
        if (std::abs(p.at.x - (at.x - 0.2f)) > 1e-3f) continue;
        if (p.kind == "gold") {
            ++gold;
            EXPECT_NEAR(p.at.y, at.y + 1.0f, 1e-3);
            EXPECT_EQ(p.amount, 3);
        } else {
            ++energy;
            EXPECT_NEAR(p.at.y, at.y + 0.5f, 1e-3);
            EXPECT_EQ(p.amount, 1);
        }
    }
    EXPECT_EQ(gold, 3);
    EXPECT_EQ(energy, 3);
}

TEST_F(CharacterTest, ComputerHintWaitsForTheDoorLevelTheNextLevelNeeds) {
    LevelContent content = SmallContent(3, 1, {});
    // The row of the level to be bought carries its conditions: going from level 0 to 1 costs 40
    // gold and needs door number 3. Door numbers are the level index plus one.
    content.computerConfigs = {{"", "pc_1", 0, 0, 2, false, 0},
                               {"", "pc_2", 40, 0, 3, true, 3},
                               {"", "pc_3", 90, 0, 5, false, 0},
                               {"", "pc_4", 150, 0, 8, false, 0}};
    Start(std::move(content));
    Seat(player(), room(0));
    player().gold = 1000;
    door(0).LevelUp();  // level index 1: number 2
    Step(kFrame);
    // Money is already sufficient here, so the door alone holds the hint back.
    EXPECT_FALSE(computer(0).IsDoneRequire());
    EXPECT_TRUE(computer(0).IsEnoughResource());
    EXPECT_FALSE(computer(0).hintShown());
    door(0).LevelUp();  // index 2: number 3
    Step(kFrame);
    EXPECT_TRUE(computer(0).hintShown());

    // One gold below the price of 40, with the door condition still met.
    player().gold = 39;
    Step(kFrame);
    EXPECT_FALSE(computer(0).hintShown()) << "too poor";
    player().gold = 1000;
    computer(0).LevelUp();
    // The computer has levels 0 to 3, so from level 2 one upgrade remains. The player can pay its
    // 150 gold, yet the hint stays hidden.
    computer(0).LevelUp();  // level 2: the last upgrade shows no hint
    Step(kFrame);
    EXPECT_FALSE(computer(0).hintShown());
    EXPECT_EQ(rec.upgradeSounds, 4) << "two door and two computer upgrades of the player's";

    Seat(bot(0), room(1));
    bot(0).gold = 1000;
    Step(kFrame);
    EXPECT_FALSE(computer(1).IsDoneRequire()) << "hints are the player's only";
}

TEST_F(CharacterTest, ComputerDescriptionAndUpgradeEvent) {
    Start(SmallContent(3, 1, {}));
    EXPECT_EQ(computer(0).GetDescription(2), "获得金币: <color=#00FF00>5</color> 金币/s");
    EXPECT_EQ(computer(0).GetDescription(7), "");
    // Created before the click so that it is there to count the event. The count is asserted first
    // because the next line dereferences the last event.
    EventCounter<game::EventComputerUpgrade> opened;
    computer(0).ClickComputer();
    ASSERT_EQ(opened.count, 1);
    EXPECT_EQ(opened.last->computer().Get(), &computer(0));
}

// --- portraits and skins ---------------------------------------------------------------------

TEST_F(CharacterTest, PortraitsNameTheirCharactersMarkAttacksAndMoveTheCamera) {
    Start(SmallContent(3, 2, {}));
    gameplay->state = GameState::Play;
    engine::GameObject& a = engine::GameObject::Create("PortraitPlayer");
    CharacterButton& mine = a.AddComponent<CharacterButton>();
    // Set before Init, since the name text and its visibility depend on whether the portrait is
    // the player's.
    mine.player = true;
    mine.Init(gameplay->skins()[0]);
    EXPECT_EQ(mine.nameText(), "You");
    EXPECT_TRUE(mine.nameVisible());

    engine::GameObject& b = engine::GameObject::Create("PortraitBot");
    CharacterButton& theirs = b.AddComponent<CharacterButton>();
    theirs.Init(gameplay->skins()[2]);
    EXPECT_EQ(theirs.nameText(), gameplay->skins()[2]->nameSkin);
    EXPECT_FALSE(theirs.nameVisible());

    // The click finds the character through the portrait's skin, not through a link to the
    // character: none is assigned here.
    theirs.OnClick();
    ASSERT_EQ(rec.cameraMoves.size(), 1u);
    EXPECT_NEAR(rec.cameraMoves[0].x, bot(1).transform().position().x, 1e-4)
        << "entry 2 is bot 1's skin";
    mine.OnClick();
    ASSERT_EQ(rec.cameraMoves.size(), 2u);
    EXPECT_NEAR(rec.cameraMoves[1].x, player().transform().position().x, 1e-4);
    theirs.Init(std::make_shared<const SkinConfig>(SkinConfig{"x", "Nobody", "", "", 0, 0}));
    theirs.OnClick();
    EXPECT_EQ(rec.cameraMoves.size(), 2u) << "a skin outside the night's list moves nothing";

    theirs.BeingAttack();
    Step(0.6);
    // Hits come at 0 and 0.6 s. At 1.2 s the first hit's second is over, but the marker must still
    // show; the restarted one runs out at 1.6 s, before the check at 1.7 s.
    theirs.BeingAttack();  // the second hit restarts the second
    Step(0.6);
    EXPECT_TRUE(theirs.attackMarker());
    Step(0.5);
    EXPECT_FALSE(theirs.attackMarker());
    theirs.BeingAttack();
    // Death clears an attack marker that is still running. The 1.2 s wait below outlasts that
    // hit's second, to show that its end does not take the death marker away.
    theirs.Dead();
    EXPECT_FALSE(theirs.attackMarker());
    EXPECT_TRUE(theirs.deadMarker());
    Step(1.2);
    EXPECT_TRUE(theirs.deadMarker());
}

TEST_F(CharacterTest, SkinsOfTheCharactersAndTheCombinedSkin) {
    engine::GameObject& object = engine::GameObject::Create("Combined");
    object.AddComponent<engine::SkeletonAnimation>(CharacterSkeleton());
    CharacterCombine& combine = object.AddComponent<CharacterCombine>();
    // The parts are set before the first frame, in which the combination is made. No night is
    // needed for this half of the test.
    combine.head = "head_1";
    combine.body = "body_1";
    combine.eyes = "eyes_1";
    combine.mouth = "mouth_1";

    engine::GameObject& broken = engine::GameObject::Create("Broken");
    broken.AddComponent<engine::SkeletonAnimation>(CharacterSkeleton());
    CharacterCombine& bad = broken.AddComponent<CharacterCombine>();
    bad.head = "head_1";
    // One name the skeleton lacks is enough to call off the whole combination, although head_1
    // exists.
    bad.body = "no_such_part";
    Step(kFrame);
    EXPECT_TRUE(combine.combined());
    EXPECT_EQ(object.GetComponent<engine::SkeletonAnimation>()->skinName(),
              "head_1+body_1+eyes_1+mouth_1");
    EXPECT_FALSE(bad.combined());

    Start(SmallContent(3, 1, {}));
    // The skeleton must be in place before OnInit, which selects skin_b from it by name. The
    // config's first field is that skeleton skin and the second is the name shown to players.
    Model(player()).SetSkeletonData(CharacterSkeleton());
    player().OnInit(SkinConfig{"skin_b", "Beta", "", "", 0, 0});
    EXPECT_EQ(player().nameSkin(), "Beta");
    EXPECT_EQ(Model(player()).skinName(), "skin_b");
    nlohmann::json dump;
    // The dump reports the shown name and not the skeleton skin. The player has claimed no room
    // here, so the room is an empty text.
    ASSERT_TRUE(player().Inspect(dump));
    EXPECT_EQ(dump["skin"], "Beta");
    EXPECT_EQ(dump["state"], "Idle");
    EXPECT_EQ(dump["room"], "");
}

}  // namespace
}  // namespace game::test
