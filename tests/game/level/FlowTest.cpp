/*
 * Takes whole nights through their states, from Start through Readdy and Play to EndGame, and
 * checks what the controller sets up on the way: bosses, rooms, bots, skills and supplies. A test
 * first prepares global data, content and hooks, then calls StartNight, which runs the
 * controller's first frame, and after that steps time or calls the controller directly. Outcomes
 * are read from the state, the static isWin flag, counted events and the captured log. Whatever
 * the first frame reads, such as the chosen level or the characters' skins, must be in place
 * before StartNight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LevelFixture.h"
#include "RecordingServices.h"
#include "engine/input/InputSystem.h"
#include "game/level/Boss.h"
#include "game/level/GameHelper.h"
#include "game/level/Joystick.h"
#include "game/level/RecoverHPBoss.h"
#include "game/level/Tower.h"

namespace game::test {
namespace {

// Starts no night itself, because the tests differ in content, hooks and global data, all of which
// have to be ready before the controller's first frame.
class FlowTest : public LevelFixture {
protected:
    FlowTest() { SetTutorialDone(true); }

    // Gives the names in the order of the level's room list, which is what reveals whether the
    // rooms were shuffled.
    std::vector<std::string> RoomNames() {
        std::vector<std::string> names;
        for (const auto& r : level().rooms) names.push_back(r->gameObject().name());
        return names;
    }
};

TEST_F(FlowTest, StartReadyAndPlayFollowTheZoomAndTheCountdowns) {
    EventCounter<game::EventUIGameplayStart> started;
    EventCounter<game::EventInitBossUI> initBossUI;
    EventCounter<game::EventBossUI> bossUI;
    std::vector<std::string> calls;
    // Installed before the night starts, since the play record is already written in the first
    // frame.
    framework::Services::Install(std::make_unique<RecordingServices>(calls));

    // The empty roster leaves no boss that could end the night early, so only the clocks drive the
    // states. The timed hook stretches the zoom, which the default hook finishes within the first
    // frame.
    StartNight(SmallContent(3, 2, {}), std::make_unique<TimedCameraHooks>());
    EXPECT_EQ(gameplay->state, GameState::Start);
    EXPECT_EQ(calls, std::vector<std::string>{"LogPlay PLAY level=1"});
    // An assertion that stops the test, because the last event is dereferenced right after it.
    ASSERT_EQ(started.count, 1);
    ASSERT_EQ(started.last->skinConfigs().size(), 6u);  // the whole catalogue, player first
    EXPECT_EQ(started.last->skinConfigs()[0]->nameSkin, "Alpha");
    EXPECT_EQ(initBossUI.count, 1);
    EXPECT_EQ(bossUI.count, 1);
    ASSERT_TRUE(gameplay->level);
    EXPECT_EQ(gameplay->bots.size(), 2u);

    Step(2.9);
    EXPECT_EQ(gameplay->state, GameState::Start) << "the opening zoom takes 3 s";
    // About 3.1 s have now passed, so the ready countdown is already some 0.1 s old when the next
    // step begins.
    Step(0.2);
    EXPECT_EQ(gameplay->state, GameState::Readdy);
    EXPECT_TRUE(player().joystickMove->shown());

    // This brings the countdown to about 29.8 s, and the 0.4 s after it to about 30.2 s, just past
    // its end.
    Step(29.7);
    EXPECT_EQ(gameplay->state, GameState::Readdy) << "the ready countdown takes 30 s";
    EXPECT_FALSE(log.Contains("play"));
    Step(0.4);
    EXPECT_EQ(gameplay->state, GameState::Play);
    EXPECT_EQ(log.Count("play"), 1);
    EXPECT_NEAR(gameplay->timeSurvival, 150.0f, 0.5f) << "no night was chosen: 150 s";

    // Play is about 0.2 s old here, so this step stops at about 149.8 s and the next one crosses
    // 150 s.
    Step(149.6);
    EXPECT_EQ(gameplay->state, GameState::Play);
    Step(0.6);
    EXPECT_EQ(gameplay->state, GameState::EndGame);
    EXPECT_TRUE(Gameplay::isWin) << "surviving the night wins it";
    EXPECT_EQ(log.Count("End game"), 1);
}

/// A teacher whose lessons are pending until the test says they are done.
class PendingLessons : public LevelTutorialHooks {
public:
    explicit PendingLessons(const bool& pending) : pending_(pending) {}
    bool LessonsPending() const override { return pending_; }

private:
    // A reference and not a copy: the hook is moved into the controller, and the test later
    // changes its own variable to end the lessons.
    const bool& pending_;
};

TEST_F(FlowTest, OnTheLessonsNightPlayWaitsForTheLastLesson) {
    bool pending = true;
    // The null camera keeps the default hook, so the night is in Readdy as soon as StartNight
    // returns.
    StartNight(SmallContent(3, 2, {"a"}), nullptr, std::make_unique<PendingLessons>(pending));
    ASSERT_EQ(gameplay->state, GameState::Readdy);
    const engine::Handle<Boss> boss = gameplay->bosses.front();

    // Past the countdown (and far past the night's length) nothing starts: no boss is out, the
    // survival clock stands, the night cannot end.
    Step(30.2);
    EXPECT_TRUE(gameplay->playWaiting());
    // Longer than the 150 s night, so a survival clock that ran while waiting would have ended it.
    Step(200.0);
    EXPECT_EQ(gameplay->state, GameState::Readdy);
    EXPECT_FALSE(boss->activated());
    EXPECT_FLOAT_EQ(gameplay->timeSurvival, 150.0f);
    EXPECT_FALSE(log.Contains("play"));
    // The message is written once for the whole wait, not on each of the thousands of frames.
    EXPECT_EQ(log.Count("the night waits for the lessons"), 1);

    // The last lesson done: the night starts on the next frame, with its whole length ahead.
    pending = false;
    Step(kFrame);
    EXPECT_EQ(gameplay->state, GameState::Play);
    EXPECT_FALSE(gameplay->playWaiting());
    EXPECT_TRUE(boss->activated());
    // The margin is only a few frames wide: nearly all of the 150 s must still be ahead.
    EXPECT_NEAR(gameplay->timeSurvival, 150.0f, 0.05f);
}

TEST_F(FlowTest, DefaultCameraHookHandsOverToReadyOnceTheMapExists) {
    StartNight(SmallContent());
    EXPECT_EQ(gameplay->state, GameState::Readdy);
    ASSERT_EQ(gameplay->bots.size(), 2u);
    // A bot's target is a room's computer, so a target for both bots shows that the map was built
    // and the rooms were handed out.
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(bot(i).computerTarget) << "bot " << i;
}

TEST_F(FlowTest, ChosenNightSetsMapRosterAndSurvivalTime) {
    LevelContent content = SmallContent(3, 2, {"a"});
    content.levels.push_back({"small", 4, 40.0f, {"a", "b", "c"}});
    // The level is copied out before the content is moved into StartNight. It differs from the
    // first night in both respects checked below: three bosses instead of one, and 40 s instead of
    // 150 s.
    GameManager::instance()->level = content.levels[1];
    StartNight(std::move(content));
    EXPECT_EQ(gameplay->bosses.size(), 3u);
    EXPECT_FLOAT_EQ(gameplay->timeSurvival, 40.0f);
}

TEST_F(FlowTest, PlayHappensOnceAndTheFirstOutcomeStands) {
    EventCounter<game::EventEndGame> ended;
    EventCounter<game::EventUpgradeClose> closed;
    StartNight(SmallContent(3, 2, {"a", "b"}));
    // Called directly to skip the 30 s countdown; the second call must change nothing.
    gameplay->OnPlay();
    gameplay->OnPlay();
    EXPECT_EQ(log.Count("play"), 1);
    EXPECT_EQ(gameplay->state, GameState::Play);

    // A copy of the handles, so the indices below stay valid whatever the controller does with its
    // own list.
    const auto roster = gameplay->bosses;
    ASSERT_EQ(roster.size(), 2u);
    // One of two bosses is reported, which raises the count for id 1 but leaves the night running.
    // The second report completes the roster and wins it.
    gameplay->CheckWinKillBoss(*roster[0].Get());
    EXPECT_EQ(gameplay->state, GameState::Play);
    EXPECT_EQ(gameplay->dictBossAmount[1], 1);
    gameplay->CheckWinKillBoss(*roster[1].Get());
    EXPECT_EQ(gameplay->state, GameState::EndGame);
    EXPECT_TRUE(Gameplay::isWin);
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(closed.count, 1);

    gameplay->EndGame(false);  // the player's death afterwards changes nothing
    gameplay->OnPlay();
    EXPECT_TRUE(Gameplay::isWin);
    EXPECT_EQ(gameplay->state, GameState::EndGame);
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(log.Count("End game"), 1);
}

TEST_F(FlowTest, RosterKeepsOneRepresentativePerBossKind) {
    EventCounter<game::EventInitBossUI> initBossUI;
    // The kinds have ids 1, 1, 2, 1, 3, so the first of each kind stands at index 0, 2 and 4, and
    // those are the representatives expected below.
    StartNight(SmallContent(3, 2, {"a", "a", "b", "a", "c"}));
    const auto& bosses = gameplay->bosses;
    ASSERT_EQ(bosses.size(), 5u);
    ASSERT_EQ(gameplay->bossTemps.size(), 3u);
    EXPECT_EQ(gameplay->bossTemps[0].Get(), bosses[0].Get());
    EXPECT_EQ(gameplay->bossTemps[1].Get(), bosses[2].Get());
    EXPECT_EQ(gameplay->bossTemps[2].Get(), bosses[4].Get());
    EXPECT_EQ(gameplay->dictBossTotal, (std::map<int, int>{{1, 3}, {2, 1}, {3, 1}}));
    // Each kind has an entry from the start, at zero, before any boss has been reported killed.
    EXPECT_EQ(gameplay->dictBossAmount, (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}}));
    ASSERT_EQ(initBossUI.count, 1);
    EXPECT_EQ(initBossUI.last->bossTemps().size(), 3u);

    // Every boss stands one unit below one of the stations.
    for (const auto& b : bosses) {
        const engine::Vec2 p = b->transform().position().xy();
        const bool belowStation = std::any_of(
            level().recoverHPBosses.begin(), level().recoverHPBosses.end(), [p](const auto& s) {
                const engine::Vec2 at = s->transform().position().xy();
                return std::abs(at.x - p.x) < 1e-4f && std::abs(at.y - 1.0f - p.y) < 1e-4f;
            });
        EXPECT_TRUE(belowStation) << b->gameObject().name();
    }

    // A dead boss is no representative: the next of its kind stands in.
    bosses[0]->state = BossState::Dead;
    // The state was set by hand, so only the search itself is tested: index 0 is passed over and
    // index 1, the next boss with id 1, takes its place.
    const auto temps = gameplay->BossTemps(bosses);
    ASSERT_EQ(temps.size(), 3u);
    EXPECT_EQ(temps[0].Get(), bosses[1].Get());
}

TEST_F(FlowTest, TutorialNightLeavesRoomZeroToThePlayer) {
    // Overrides the fixture's setting and has to come before StartNight, which lays out the rooms.
    // They then keep the map's order, and bot i is sent to room i + 1.
    SetTutorialDone(false);
    std::vector<std::string> calls;
    StartNight(SmallContent(3, 2, {}), nullptr, std::make_unique<RecordingTutorialHooks>(calls));
    EXPECT_EQ(RoomNames(), (std::vector<std::string>{"Room_R0", "Room_R1", "Room_R2"}));
    EXPECT_EQ(bot(0).computerTarget.Get(), room(1).computer.Get());
    EXPECT_EQ(bot(1).computerTarget.Get(), room(2).computer.Get());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowTutMove(true)"), calls.end());
}

TEST_F(FlowTest, AfterTheTutorialRoomsAreShuffledAndBotsTakeTheFirst) {
    StartNight(SmallContent(5, 3, {}));
    const auto names = RoomNames();
    // Comparing as sets ignores the order and shows that no room was lost or doubled by the
    // shuffle.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"Room_R0", "Room_R1", "Room_R2", "Room_R3", "Room_R4"}));
    // This holds for the fixed seed. Five rooms have 120 possible orders, so another seed could by
    // chance leave them as they were.
    EXPECT_NE(names,
              (std::vector<std::string>{"Room_R0", "Room_R1", "Room_R2", "Room_R3", "Room_R4"}))
        << "seed 1 shuffles the rooms";
    // The index counts in the shuffled list, so the bots take its first three rooms, whichever
    // those are on the map.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(bot(i).computerTarget.Get(), room(i).computer.Get()) << "bot " << i;
}

// One night's skins, the skin to look for and the index of the bot that should be found.
struct CharacterCase {
    std::vector<std::string> night;  // nameSkin per character, player first
    std::string asked;
    int expectedBot;  // -1: none
};

class GetCharacterTest : public FlowTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(GetCharacterTest, SearchesTheBotsSkinsOnly) {
    const CharacterCase& c = GetParam();
    std::vector<SkinConfig> skins;
    // All skins share the same first field, so only the name can tell them apart.
    for (const auto& n : c.night) skins.push_back({"s", n, "", "", 0, 0});
    // Set before the night starts, because the characters are dressed from this list.
    GameManager::instance()->characterGameplays = skins;
    StartNight(SmallContent(3, 2, {}));
    Character* found = gameplay->GetCharacter({"s", c.asked, "", "", 0, 0});
    // The index is converted only when it is not negative, so -1 never reaches bot().
    EXPECT_EQ(found, c.expectedBot < 0 ? nullptr : &bot(static_cast<size_t>(c.expectedBot)));
}

INSTANTIATE_TEST_SUITE_P(Skins, GetCharacterTest,
                         ::testing::Values(CharacterCase{{"Alpha", "Beta", "Gamma"}, "Gamma", 1},
                                           CharacterCase{{"Alpha", "Beta", "Gamma"}, "Beta", 0},
                                           // the player's own skin is not searched ...
                                           CharacterCase{{"Alpha", "Beta", "Gamma"}, "Alpha", -1},
                                           // ... unless a bot wears one of the same name
                                           CharacterCase{{"Alpha", "Alpha", "Gamma"}, "Alpha", 0},
                                           CharacterCase{{"Alpha", "Beta", "Gamma"}, "Omari", -1}));

TEST_F(FlowTest, SkillQueriesReadTheEquippedItemsInOrder) {
    StartNight(SmallContent(3, 2, {}));
    // DoorHP appears twice to separate the queries: the amount counts both items, but the value is
    // the first one's 10, neither 99 nor the sum 109. The None item is in the list and must still
    // be reported as not equipped.
    GameManager::instance()->skillTreeConfigs = {{SkillTreeType::DoorHP, "", 10, ""},
                                                 {SkillTreeType::None, "", 50, ""},
                                                 {SkillTreeType::Siren, "", 2, ""},
                                                 {SkillTreeType::DoorHP, "", 99, ""}};
    struct Case {
        SkillTreeType type;
        bool equipped;
        int amount;
        int value;
    };
    const Case cases[] = {{SkillTreeType::DoorHP, true, 2, 10},
                          {SkillTreeType::Siren, true, 1, 2},
                          {SkillTreeType::Trap, false, 0, 0},
                          {SkillTreeType::None, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        EXPECT_EQ(gameplay->IsSkillTree(c.type), c.equipped);
        EXPECT_EQ(gameplay->GetAmountSkillTree(c.type), c.amount);
        EXPECT_EQ(gameplay->SkillValue(c.type), c.value);
        const SkillTreeConfig* first = gameplay->GetSkillTreeConfig(c.type);
        EXPECT_EQ(first != nullptr, c.equipped);
        if (first) {
            EXPECT_EQ(first->valueIncrease, c.value);
        }
    }
}

TEST_F(FlowTest, SupplyGunGoesToThePlayersFirstEmptyCell) {
    StartNight(SmallContent(3, 2, {}));
    // The player has no room yet, so the call has to return without building or logging.
    gameplay->BuildTowerGun();
    EXPECT_FALSE(log.Contains("build gun airdrop")) << "no room, no gun";

    Seat(player(), room(0));
    // Two different devices fill cells 0 and 1, so the search has to pass both and stop at cell 2.
    room(0).cells[0]->BuildTower(TowerType::RepairEngine);
    room(0).cells[1]->BuildTower(TowerType::Gun);
    gameplay->BuildTowerGun();
    Step(kFrame);
    ASSERT_TRUE(room(0).cells[2]->towerCurrent);
    EXPECT_EQ(room(0).cells[2]->towerCurrent->type, TowerType::Gun);
    // One gun was built by hand above and one came from the supply.
    EXPECT_EQ(room(0).AmountTower(TowerType::Gun), 2);
    EXPECT_EQ(log.Count("build gun airdrop"), 1);
}

TEST_F(FlowTest, DebugKeyboardEndsOnlyInPlayAndBuildsOnTheFirstEmptyCell) {
    StartNight(SmallContent(3, 2, {"a"}));
    // StartNight switches cheats off, so the debug keys have to be enabled after it.
    gameplay->cheats = true;
    auto& input = *engine.GetSystem<engine::InputSystem>();

    input.PushKeyPress(engine::Key::W);
    Step(3 * kFrame);
    // The press is dropped and not kept for later: once play begins, L still ends the night as a
    // loss.
    EXPECT_EQ(gameplay->state, GameState::Readdy) << "W wins only during play";

    // Seated before the key is pressed, since the device goes into a cell of the player's own
    // room.
    Seat(player(), room(0));
    input.PushKeyPress(engine::Key::Num3);
    Step(3 * kFrame);
    ASSERT_TRUE(room(0).cells[0]->towerCurrent);
    EXPECT_EQ(room(0).cells[0]->towerCurrent->type, TowerType::RepairEngine);
    EXPECT_EQ(room(0).cells[0]->towerCurrent->level, 0);

    gameplay->OnPlay();
    input.PushKeyPress(engine::Key::L);
    Step(3 * kFrame);
    EXPECT_EQ(gameplay->state, GameState::EndGame);
    EXPECT_FALSE(Gameplay::isWin);
}

TEST_F(FlowTest, AnIdlePlayerLosesAWholeSmallNight) {
    StartNight(SmallContent(3, 2, {"a", "b"}));
    // The limit only guards against an endless loop. The countdown and the night together take 180
    // s, and lasting that long would be a win, so the expected loss has to come sooner.
    for (int second = 0; second < 400 && gameplay->state != GameState::EndGame; ++second) Step(1.0);
    ASSERT_EQ(gameplay->state, GameState::EndGame);
    EXPECT_FALSE(Gameplay::isWin) << "a player who never claims a room is hunted down";
    EXPECT_EQ(log.Count("End game"), 1);
    // The engine must still be able to write out its state after a night has been played to its
    // end.
    const nlohmann::json dump = engine.Dump();
    EXPECT_FALSE(dump.empty());
}

}  // namespace
}  // namespace game::test
