// Bosses on a small hand-built night: stats, experience, target choice, strikes on doors with the
// room's devices, kills, retreat and healing, stun and lock, death and the end of the night.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/pool/PoolManager.h"
#include "game/devices/TowerDeathMachine.h"
#include "game/devices/TowerFridge.h"
#include "game/devices/TowerShockEngine.h"
#include "game/events/GameEvents.h"
#include "game/level/Boss.h"
#include "game/level/BossAnimation.h"
#include "game/level/RecoverHPBoss.h"

namespace game::test {
namespace {

using engine::GameObject;

/// One device template with its per-level values.
TowerTemplate Device(TowerType type, std::vector<nlohmann::json> values) {
    std::vector<nlohmann::json> levels;
    for (auto& v : values) {
        nlohmann::json j = {
            {"skin", "lv"}, {"goldPrice", 10}, {"energyPrice", 0}, {"goldRemove", 5}};
        j.update(v);
        levels.push_back(j);
    }
    return SmallTower(type, 1, std::move(levels));
}

/// The small night with `bots` bots and `bosses` bosses of kind "a" (three levels: 100/5,
/// 200/8, 300/12; a strike every 0.5 s) and the devices the strikes look for.
LevelContent BossContent(int bots = 0, int bosses = 1) {
    LevelContent content =
        SmallContent(3, bots, std::vector<std::string>(static_cast<size_t>(bosses), "a"));
    BossTemplate& a = content.bosses.at("a");
    a.configs = {{100.0f, 5.0f}, {200.0f, 8.0f}, {300.0f, 12.0f}};
    a.attackSpeed = 0.5f;
    for (DoorConfig& door : content.doorConfigs)
        door.hpRegen = 0.0f;  // door hit points move by hits only

    TowerTemplate fridge =
        Device(TowerType::Fridge, {{{"reduceDamage", 10}}, {{"reduceDamage", 20}}});
    fridge.amountLimit = 4;
    fridge.timeCoolDown = 10.0f;
    fridge.timeActive = 5.0f;
    content.towers[static_cast<size_t>(TowerType::Fridge)] = fridge;

    TowerTemplate shock =
        Device(TowerType::ShockEngine, {{{"chanceShock", 0}}, {{"chanceShock", 100}}});
    shock.timeCoolDown = 1.0f;
    shock.timeShock = 2.0f;
    content.towers[static_cast<size_t>(TowerType::ShockEngine)] = shock;

    TowerTemplate death = Device(TowerType::DeathMachine, {{{"percentHPReduce", 25}}});
    death.timeCoolDown = 10.0f;
    death.percentHP = 50.0f;
    content.towers[static_cast<size_t>(TowerType::DeathMachine)] = death;

    TowerTemplate scan = Device(TowerType::ScanMachine, {{{"percentReduceHPBoss", 10}}});
    scan.amountLimit = 4;
    content.towers[static_cast<size_t>(TowerType::ScanMachine)] = scan;

    TowerTemplate trap = Device(TowerType::Trap, {{{"chanceTrap", 100}}});
    trap.timeTrap = 2.0f;
    trap.timeCoolDown = 3.0f;
    content.towers[static_cast<size_t>(TowerType::Trap)] = trap;
    return content;
}

class BossTest : public LevelFixture {
protected:
    /// Starts the night (it is in Readdy afterwards), lets the bots set off, and keeps the first
    /// boss at hand.
    void Night(LevelContent content, bool tutorialDone = true) {
        SetTutorialDone(tutorialDone);
        StartNight(std::move(content));
        ASSERT_EQ(gameplay->state, GameState::Readdy);
        ASSERT_FALSE(gameplay->bosses.empty());
        first = gameplay->bosses.front();
        Step(gameplay->bots.empty() ? kFrame
                                    : 3.2);  // the bosses start; the bots set off after 1-3 s
    }

    /// Enters Play (bosses activated and choosing) and sets `b` on `character`.
    void Play(Character& character) {
        gameplay->OnPlay();
        for (auto& handle : gameplay->bosses) {
            Boss& b = *handle.Get();
            b.characterTarget = &character;
        }
    }

    Boss& boss() { return *first.Get(); }

    /// Puts the boss at a point at once (its agent follows).
    static void Place(Boss& b, engine::Vec2 p) { b.transform().SetPosition({p.x, p.y, 0.0f}); }
    void AtDoorOf(Boss& b, Room& r) {
        const engine::Vec3 spot = r.bossAttackTransform.Get()->transform().position();
        Place(b, {spot.x, spot.y});
    }

    /// Steps single frames until `done` holds; false if it did not within `seconds`.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (done()) return true;
            engine.StepFrames(1, kFrame);
        }
        return done();
    }

    /// Steps until the boss throws its next door hit.
    bool NextStrike(Boss& b) {
        b.KillTweenAttack();
        return StepUntil([&b] { return b.doorHitPending(); }, 2.0);
    }

    /// Stops a bot where it stands: working, without a room (as after its door broke).
    static void Expose(Character& c) {
        c.OnWorking();
        c.room = nullptr;
    }

    engine::Handle<Boss> first;
};

// --- Stats ----------------------------------------------------------------------------------

TEST_F(BossTest, AttackTimeFollowsLevelAndTheFirstNight) {
    struct Case {
        bool tutorialDone;
        int level;
        float attackTime;
    };
    for (const Case c :
         {Case{true, 0, 7.0f}, Case{true, 2, 13.0f}, Case{false, 0, 2.0f}, Case{false, 2, 2.0f}}) {
        SetTutorialDone(c.tutorialDone);
        Boss& b = GameObject::Create("Boss").AddComponent<Boss>();
        b.configs = {{100.0f, 5.0f}, {200.0f, 8.0f}, {300.0f, 12.0f}};
        b.level = c.level;
        b.SetStats();
        SCOPED_TRACE(testing::Message()
                     << "tutorial done " << c.tutorialDone << ", level " << c.level);
        EXPECT_FLOAT_EQ(b.attackTime, c.attackTime);
        EXPECT_FLOAT_EQ(b.hpMax, b.configs[static_cast<size_t>(c.level)].hp);
        EXPECT_FLOAT_EQ(b.dmg, b.configs[static_cast<size_t>(c.level)].damage);
        EXPECT_EQ(b.levelText(), "Lv " + std::to_string(c.level + 1));
    }
}

TEST_F(BossTest, StartsHiddenAtFullHealthAndRoundsItsBarText) {
    Night(BossContent());
    Boss& b = boss();
    EXPECT_EQ(b.state, BossState::Idle);
    EXPECT_FLOAT_EQ(b.hp, 100.0f);
    EXPECT_FALSE(b.transform().Find(Boss::kModelChild)->gameObject().activeSelf());
    EXPECT_EQ(b.hpText(), "100/100");
    b.hp = 12.5f;
    b.hpMax = 100.5f;
    b.FillHP();
    EXPECT_EQ(b.hpText(), "12/100");  // halves to even
}

TEST_F(BossTest, ActiveWalksAtOneAndAHalfTimesTheCharactersSpeed) {
    Night(BossContent());
    Seat(player(), room(0));
    gameplay->OnPlay();
    Boss& b = boss();
    EXPECT_EQ(b.state, BossState::MoveToTarget);
    EXPECT_FLOAT_EQ(b.speedMove, 1.5f * contentPtr->factory.speedMove);
    EXPECT_FLOAT_EQ(b.agent()->speed(), b.speedMove);
    EXPECT_EQ(b.characterTarget.Get(), &player());
    EXPECT_TRUE(b.transform().Find(Boss::kModelChild)->gameObject().activeSelf());
}

// --- Experience -----------------------------------------------------------------------------

TEST_F(BossTest, ExperienceTicksEverySecondAndLevelsUp) {
    GameObject& poolObject = GameObject::Create("Pool");
    auto& pool = poolObject.AddComponent<framework::PoolManager>();
    pool.listPoolGroup = {{"boss",
                           2,
                           {{0,
                             framework::Prefab("LevelUp",
                                               [](GameObject* parent) -> GameObject& {
                                                   return GameObject::Create("LevelUp", parent);
                                               }),
                             1}}}};
    Night(BossContent());
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    Place(b, {-20.0f, 0.0f});  // far from everything

    b.exp = 9.0f;
    Step(1.1);
    EXPECT_EQ(b.level, 1);  // level 0 needs 10
    EXPECT_FLOAT_EQ(b.exp, 0.0f);
    EXPECT_FLOAT_EQ(b.hpMax, 200.0f);
    EXPECT_FLOAT_EQ(b.hp, 100.0f);  // a level-up does not heal
    EXPECT_FLOAT_EQ(b.dmg, 8.0f);

    // The level-up effect rises 3 units to the supply drop point over 2 s, then hides.
    const auto& effects = pool.allListObject().at(2).at(0);
    ASSERT_EQ(effects.size(), 1u);
    GameObject& effect = *effects[0].Get();
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_NEAR(effect.transform().position().y, gameplay->posAidropSupply.y - 3.0f,
                0.2f);  // rising 1.5 units a second
    Step(2.1);
    EXPECT_NEAR(effect.transform().position().y, gameplay->posAidropSupply.y, 1e-3f);
    EXPECT_FALSE(effect.activeSelf());

    b.exp = 18.0f;
    Step(1.0);
    EXPECT_EQ(b.level, 1);  // level 1 needs 20
    EXPECT_FLOAT_EQ(b.exp, 19.0f);
    Step(1.0);
    EXPECT_EQ(b.level, 2);
    EXPECT_FLOAT_EQ(b.exp, 0.0f);

    // The last level keeps gaining experience without levelling.
    b.exp = 40.0f;
    Step(2.0);
    EXPECT_EQ(b.level, 2);
    EXPECT_FLOAT_EQ(b.exp, 42.0f);
}

TEST_F(BossTest, EveryStrikeAtAnExposedCharacterGivesTenPointsAndLevelsUpAtOnce) {
    Night(BossContent(1));
    Bot& victim = bot(0);
    Expose(victim);
    Seat(player(), room(0));
    Play(victim);
    Boss& b = boss();
    b.exp = 3.0f;
    Place(b, {victim.transform().position().x, victim.transform().position().y});

    ASSERT_TRUE(StepUntil([&] { return victim.state == CharacterState::Dead; }, 0.9));
    EXPECT_EQ(b.level, 1);  // 13 >= 10, in the same frame
    EXPECT_FLOAT_EQ(b.exp, 3.0f);
    EXPECT_TRUE(b.isDestroyDoor);

    // The strike half a second later lands on the body and counts as a kill too (+10, besides
    // the point of the first second of play); 0.8 s after the kill the boss goes for the player.
    Step(0.7);
    EXPECT_FLOAT_EQ(b.exp, 14.0f);
    EXPECT_EQ(b.level, 1) << "level 1 needs 20";
    EXPECT_EQ(b.characterTarget.Get(), &victim);
    Step(0.2);
    EXPECT_EQ(b.characterTarget.Get(), &player());
    EXPECT_EQ(gameplay->state, GameState::Play);
    EXPECT_EQ(victim.state, CharacterState::Dead);
}

// --- Target choice --------------------------------------------------------------------------

TEST_F(BossTest, WithAllBotsDeadEveryChoiceIsThePlayerAgain) {
    Night(BossContent(2));
    Seat(player(), room(0));
    for (auto& h : gameplay->bots) h.Get()->state = CharacterState::Dead;
    Play(player());
    Boss& b = boss();
    for (int i = 0; i < 20; ++i) {
        b.FindTarget();
        EXPECT_EQ(b.characterTarget.Get(), &player());
    }
}

TEST_F(BossTest, WithLivingBotsEveryChoiceChangesTheTarget) {
    Night(BossContent(2));
    Seat(player(), room(0));
    bot(1).state = CharacterState::Dead;
    Play(player());
    Boss& b = boss();
    std::set<const Character*> seen;
    for (int i = 0; i < 30; ++i) {
        const Character* before = b.characterTarget.Get();
        b.FindTarget();
        const Character* now = b.characterTarget.Get();
        EXPECT_NE(now, before);
        EXPECT_NE(now, &bot(1));  // the dead are refused
        seen.insert(now);
    }
    EXPECT_EQ(seen, (std::set<const Character*>{&player(), &bot(0)}));
}

class TargetOddsTest : public BossTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TargetOddsTest, ThePlayerIsDrawnEightTimesInTenAfterTheLessonsAndFiveDuringThem) {
    const bool lessonsDone = GetParam();
    Night(BossContent(2), lessonsDone);
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    constexpr int kDraws = 2000;
    std::map<const Character*, int> drawn;
    for (int i = 0; i < kDraws; ++i) {
        b.characterTarget = nullptr;  // nobody is refused as the current target
        b.FindTarget();
        ++drawn[b.characterTarget.Get()];
    }
    auto share = [&drawn](const Character& c) {
        return static_cast<double>(drawn[&c]) / static_cast<double>(kDraws);
    };
    EXPECT_NEAR(share(player()), lessonsDone ? 0.8 : 0.5, 0.04);
    // The rest goes to the bots alike.
    EXPECT_NEAR(share(bot(0)), lessonsDone ? 0.1 : 0.25, 0.04);
    EXPECT_NEAR(share(bot(1)), lessonsDone ? 0.1 : 0.25, 0.04);
    EXPECT_FALSE(b.isAttackPlayer) << "bots live: the player was never the only choice";
}

INSTANTIATE_TEST_SUITE_P(Nights, TargetOddsTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "AfterTheLessons" : "TheLessonsNight");
                         });

TEST_F(BossTest, WithNobodyLeftAliveTheBossKeepsItsTarget) {
    Night(BossContent(1));
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    bot(0).state = CharacterState::Dead;
    player().state = CharacterState::Dead;
    b.FindTarget();  // must come back
    EXPECT_EQ(b.characterTarget.Get(), &player());
}

TEST_F(BossTest, WalksToTheHuntedDoorAndThenToTheExposedCharacter) {
    Night(BossContent(1));
    Expose(bot(0));
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    Door& d = door(0);
    const float full = d.hpCurrent;

    // From its station along the corridor to the door of the player's room.
    ASSERT_TRUE(StepUntil([&] { return d.hpCurrent < full; }, 15.0));
    EXPECT_EQ(b.state, BossState::Attack);

    // Wherever the exposed bot stands, the boss reaches it.
    b.characterTarget = &bot(0);
    ASSERT_TRUE(StepUntil([&] { return bot(0).state == CharacterState::Dead; }, 15.0));
}

// The walking point is renamed only when the hunt names another one; each change still takes
// effect on its frame.
TEST_F(BossTest, TheWalkingPointFollowsEveryChangeOfTheHuntOnItsFrame) {
    Night(BossContent(1));
    Expose(bot(0));
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    engine::GameObject* spot = room(0).bossAttackTransform.Get();
    engine.Step(kFrame);
    EXPECT_EQ(b.target.Get(), spot);
    b.characterTarget = &bot(0);
    engine.Step(kFrame);
    EXPECT_EQ(b.target.Get(), &bot(0).gameObject()) << "an exposed character is chased itself";
    b.characterTarget = &player();
    engine.Step(kFrame);
    EXPECT_EQ(b.target.Get(), spot);
    room(0).bossInRoom = true;
    engine.Step(kFrame);
    EXPECT_EQ(b.target.Get(), &player().gameObject()) << "inside the room: the character";
}

// The boss keeps the animation it found; one that dies is looked for again.
TEST_F(BossTest, AnimationFoundIsKeptUntilItDies) {
    Night(BossContent(1));
    Boss& b = boss();
    BossAnimation* anim = b.animation();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(b.animation(), anim);
    engine::GameObject& model = anim->gameObject();
    engine::GameObject::Destroy(anim);
    engine.Step(kFrame);
    EXPECT_EQ(b.animation(), nullptr);
    BossAnimation& second = model.AddComponent<BossAnimation>();
    EXPECT_EQ(b.animation(), &second);
}

// --- Strikes on a door ----------------------------------------------------------------------

TEST_F(BossTest, DoorHitLandsLaterWithTheDamageHeldThenAndCanBeCancelled) {
    Night(BossContent());
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    AtDoorOf(b, room(0));
    Door& d = door(0);

    ASSERT_TRUE(NextStrike(b));
    EXPECT_EQ(b.state, BossState::Attack);
    const float before = d.hpCurrent;
    b.dmg = 30.0f;  // what the boss holds when the hit lands counts
    Step(0.26);
    EXPECT_FLOAT_EQ(d.hpCurrent, before);
    Step(0.08);
    EXPECT_FLOAT_EQ(d.hpCurrent, before - 30.0f);

    ASSERT_TRUE(NextStrike(b));
    const float later = d.hpCurrent;
    b.KillTweenAttack();
    Step(0.4);
    EXPECT_FLOAT_EQ(d.hpCurrent, later);
}

TEST_F(BossTest, StrikesComeEveryIntervalAndTheTargetChangesAfterTheAttackTime) {
    Night(BossContent(1));
    Expose(bot(0));
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    AtDoorOf(b, room(0));
    Door& d = door(0);
    d.hpMax = d.hpCurrent = 10000.0f;  // holds for the whole test

    ASSERT_TRUE(NextStrike(b));
    int strikes = 1;
    // 7 s at one target (level 0 after the first night); then a fresh choice, the bot.
    for (double t = 0.0; t < 6.0; t += kFrame) {
        const bool wasPending = b.doorHitPending();
        engine.StepFrames(1, kFrame);
        if (!wasPending && b.doorHitPending()) ++strikes;
    }
    EXPECT_NEAR(strikes, 13, 1);  // one every 0.5 s
    EXPECT_EQ(b.characterTarget.Get(), &player());
    Step(1.5);
    EXPECT_EQ(b.characterTarget.Get(), &bot(0));
}

TEST_F(BossTest, InsideTheRoomTheBossKillsTheCharacterThoughTheDoorStands) {
    Night(BossContent());
    Seat(player(), room(0));
    const engine::Vec3 seat = room(0).computer.Get()->transform().position();
    player().transform().SetPosition({seat.x, seat.y - 0.5f, 0.0f});
    Play(player());
    Boss& b = boss();
    Place(b, {seat.x, seat.y - 0.7f});  // in the room's inner area

    ASSERT_TRUE(StepUntil([&] { return player().state == CharacterState::Dead; }, 1.0));
    EXPECT_TRUE(room(0).bossInRoom);
    EXPECT_NE(room(0).door.Get(), nullptr);
    EXPECT_EQ(gameplay->state, GameState::EndGame);
    EXPECT_FALSE(Gameplay::isWin);
}

TEST_F(BossTest, BossesCrowdingAStandingDoorStayOutsideAndGoInOnceItBreaks) {
    Night(BossContent(0, 3));
    Seat(player(), room(0));
    Play(player());
    Door& d = door(0);
    d.hpMax = d.hpCurrent = 1e6f;  // stands for the whole crowding
    for (auto& handle : gameplay->bosses) AtDoorOf(*handle.Get(), room(0));

    // Three bosses pressing on one attack spot for 20 s: none is shoved through the gap.
    bool inside = false;
    float deepest = -1e9f;
    for (double t = 0.0; t < 20.0; t += kFrame) {
        engine.StepFrames(1, kFrame);
        inside = inside || room(0).bossInRoom;
        for (auto& handle : gameplay->bosses)
            deepest = std::max(deepest, handle.Get()->transform().position().y);
    }
    EXPECT_FALSE(inside);
    EXPECT_LT(deepest, 1.5f);  // the door stands at y 2, its gap's gate starts at y 1.5
    EXPECT_NE(player().state, CharacterState::Dead);

    // Once the door is gone the gap is open to them again.
    d.DoorDestroy();
    EXPECT_TRUE(StepUntil([&] { return room(0).bossInRoom; }, 15.0));
}

// --- Device hooks ---------------------------------------------------------------------------

TEST_F(BossTest, TwoReadyFridgesCutTheDamageByTheLastReductionTimesTheirCount) {
    Night(BossContent());
    Seat(player(), room(0));
    room(0).cells[0].Get()->BuildTower(TowerType::Fridge);
    Tower* second = room(0).cells[1].Get()->BuildTower(TowerType::Fridge);
    Step(kFrame);
    second->LevelUp();  // reduces by 20
    Play(player());
    Boss& b = boss();
    AtDoorOf(b, room(0));

    ASSERT_TRUE(NextStrike(b));
    EXPECT_FLOAT_EQ(b.dmg, 5.0f * 0.6f);  // 1 - (20 x 2) / 100
    const float before = door(0).hpCurrent;
    Step(0.34);
    EXPECT_FLOAT_EQ(door(0).hpCurrent, before - 3.0f);
}

TEST_F(BossTest, ShockEngineRollsOncePerReadyPeriod) {
    Night(BossContent());
    Seat(player(), room(0));
    auto* shock =
        dynamic_cast<TowerShockEngine*>(room(0).cells[0].Get()->BuildTower(TowerType::ShockEngine));
    ASSERT_NE(shock, nullptr);
    Step(kFrame);
    Play(player());
    Boss& b = boss();
    AtDoorOf(b, room(0));

    ASSERT_TRUE(NextStrike(b));  // chance 0: never stuns, but the engine is used up
    EXPECT_EQ(b.state, BossState::Attack);
    EXPECT_FALSE(shock->isCoolDown());
    shock->LevelUp();            // chance 100
    ASSERT_TRUE(NextStrike(b));  // still cooling: no roll
    EXPECT_EQ(b.state, BossState::Attack);

    ASSERT_TRUE(StepUntil([shock] { return shock->isCoolDown(); }, 1.5));
    ASSERT_TRUE(NextStrike(b));
    EXPECT_EQ(b.state, BossState::Stun);
    Step(2.1);  // the engine's stun time
    EXPECT_EQ(b.state, BossState::Attack);
}

TEST_F(BossTest, DeathMachineHitsAWeakBossOncePerReadyPeriod) {
    LevelContent content = BossContent();
    content.factory.hpBossLow = 1.0f;  // keep it at the door
    Night(std::move(content));
    Seat(player(), room(0));
    room(0).cells[0].Get()->BuildTower(TowerType::DeathMachine);
    Step(kFrame);
    Play(player());
    Boss& b = boss();
    AtDoorOf(b, room(0));

    b.hp = 60.0f;  // above 50 %: the machine waits
    ASSERT_TRUE(NextStrike(b));
    EXPECT_FLOAT_EQ(b.hp, 60.0f);
    b.hp = 40.0f;
    ASSERT_TRUE(NextStrike(b));
    EXPECT_FLOAT_EQ(b.hp, 15.0f);  // 25 % of 100
    ASSERT_TRUE(NextStrike(b));
    EXPECT_FLOAT_EQ(b.hp, 15.0f);  // cooling down
}

struct ScanCase {
    const char* name;
    int machines;
    bool playersRoom;
    int skillValue;  // the ScanMachine skill's value, bought twice; 0: not learnt
    float hpLost;    // per strike, of 300 (level 2)
};

class ScanMachineTest : public BossTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanMachineTest, ScanMachinesCutTheirShareOfTheMaximumAtEveryStrikeTimesTheirNumber) {
    const ScanCase& c = GetParam();
    LevelContent content = BossContent(1);
    content.factory.hpBossLow = 1.0f;  // keep it at the door
    Night(std::move(content));
    Character& hunted = c.playersRoom ? static_cast<Character&>(player()) : bot(0);
    Seat(hunted, room(0));
    for (int i = 0; i < c.machines; ++i)
        room(0).cells[static_cast<size_t>(i)].Get()->BuildTower(TowerType::ScanMachine);
    if (c.skillValue > 0)
        GameManager::instance()->skillTreeConfigs = {
            {SkillTreeType::ScanMachine, "", c.skillValue, ""},
            {SkillTreeType::ScanMachine, "", c.skillValue, ""}};
    Step(kFrame);
    Play(hunted);
    Boss& b = boss();
    b.level = 2;
    b.SetStats();
    b.hp = b.hpMax;
    b.Attack();
    EXPECT_FLOAT_EQ(b.hpMax - b.hp, c.hpLost);
    b.Attack();
    EXPECT_FLOAT_EQ(b.hpMax - b.hp, 2.0f * c.hpLost) << "at every strike";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ScanMachineTest,
    ::testing::Values(ScanCase{"One", 1, true, 0, 30.0f},               // 300 x 10 x 1 / 100
                      ScanCase{"Two", 2, true, 0, 60.0f},               // 300 x 10 x 2 / 100
                      ScanCase{"TwoWithTheSkill", 2, true, 5, 120.0f},  // 300 x (10 + 5 x 2) x 2
                      ScanCase{"ABotsRoomHasNoSkill", 2, false, 5, 60.0f},
                      ScanCase{"None", 0, true, 5, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossTest, OwnersSkinsStunSlowAndWoundTheBossAtTheirDoor) {
    Night(BossContent());
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    auto strike = [&b](bool first) {
        b.state = BossState::Attack;
        b.newTargetDoor = first;
        b.Attack();
        return b.state == BossState::Stun;
    };
    auto stuns = [&strike](int strikes, bool first) {
        int n = 0;
        for (int i = 0; i < strikes; ++i) n += strike(first) ? 1 : 0;
        return n;
    };

    // IT Two: three first strikes in ten are answered by a 3 s stun; later strikes never.
    Wear(player(), "IT Two");
    b.hp = b.hpMax = 1e6f;
    const int firstStuns = stuns(1000, true);
    EXPECT_NEAR(firstStuns, 300, 45);
    EXPECT_EQ(stuns(200, false), 0);
    EXPECT_FLOAT_EQ(b.hp, 1e6f) << "IT Two does not wound";
    EXPECT_FLOAT_EQ(b.attackSpeed, b.attackSpeedOrigin);
    b.state = BossState::Attack;
    b.newTargetDoor = true;
    while (!strike(true)) b.state = BossState::Attack;
    Step(2.9);
    EXPECT_EQ(b.state, BossState::Stun);
    Step(0.2);
    EXPECT_EQ(b.state, BossState::Attack);

    // Jokar: 2 % of the maximum at every strike, first or not.
    Wear(player(), "Jokar");
    b.hpMax = 100.0f;
    b.hp = 100.0f;
    EXPECT_EQ(stuns(1, true), 0);
    EXPECT_FLOAT_EQ(b.hp, 98.0f);
    stuns(2, false);
    EXPECT_FLOAT_EQ(b.hp, 94.0f);
    EXPECT_FLOAT_EQ(b.attackSpeed, b.attackSpeedOrigin);

    // Mummies: strikes 20 % slower until the next choice of target.
    Wear(player(), "Mummies");
    stuns(1, false);
    EXPECT_FLOAT_EQ(b.attackSpeed, 0.6f);
    EXPECT_FLOAT_EQ(b.hp, 94.0f) << "Mummies does not wound";
    b.FindTarget();
    EXPECT_FLOAT_EQ(b.attackSpeed, 0.5f);

    // Another skin: none of it.
    Wear(player(), "Alpha");
    b.characterTarget = &player();
    EXPECT_EQ(stuns(300, true), 0);
    EXPECT_FLOAT_EQ(b.hp, 94.0f);
    EXPECT_FLOAT_EQ(b.attackSpeed, 0.5f);
}

TEST_F(BossTest, ATrapInTheHuntedRoomRollsWhenTheBossTurnsAwayOrFlees) {
    LevelContent content = BossContent(1);
    Night(std::move(content));
    Seat(player(), room(0));
    Seat(bot(0), room(1));
    room(0).cells[0].Get()->BuildTower(TowerType::Trap);  // chance 100, holds 2 s
    Step(kFrame);
    Play(bot(0));
    Boss& b = boss();

    // Turning away from a room without a trap: free to go.
    b.FindTarget();
    EXPECT_FALSE(b.held());
    b.characterTarget = &player();

    // Turning away from the trapped room: caught.
    b.FindTarget();
    EXPECT_TRUE(b.held());
    Step(5.2);  // the hold (2 s), then the trap re-arms (3 s)
    EXPECT_FALSE(b.held());

    // Fleeing to a station from the trapped room: caught again, and it still heads there.
    b.characterTarget = &player();
    b.state = BossState::Attack;
    b.OnHit(b.hp * 0.85f);
    EXPECT_EQ(b.state, BossState::MoveToRecoverHP);
    EXPECT_TRUE(b.held());
    EXPECT_NE(b.recoverHPNearest.Get(), nullptr);
}

TEST_F(BossTest, TheNearestStationWithinAThousandUnitsIsChosenTheEarlierOnATie) {
    Night(BossContent());
    Boss& b = boss();
    const auto& stations = level().recoverHPBosses;
    ASSERT_EQ(stations.size(), 2u);
    RecoverHPBoss* s0 = stations[0].Get();
    RecoverHPBoss* s1 = stations[1].Get();
    const engine::Vec3 p0 = s0->transform().position();
    const engine::Vec3 p1 = s1->transform().position();
    auto nearestFrom = [&](float x, float y) {
        Place(b, {x, y});
        return b.GetRecoverHPNearest();
    };
    EXPECT_EQ(nearestFrom(p0.x + 1.0f, p0.y), s0);
    EXPECT_EQ(nearestFrom(p1.x - 1.0f, p1.y), s1);
    // Half-way between them: the earlier in the list.
    EXPECT_EQ(nearestFrom((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f), s0);

    // Both 1000 units or more away: nothing is taken and the previous choice stands.
    const float far = 1000.0f + std::max(std::abs(p1.x - p0.x), std::abs(p1.y - p0.y));
    b.recoverHPNearest = s1;
    EXPECT_EQ(nearestFrom(p0.x - far, p0.y), s1);
    EXPECT_EQ(nearestFrom(p0.x - 1000.0f, p0.y), s1) << "exactly 1000 away is too far";
    b.recoverHPNearest = nullptr;
    EXPECT_EQ(nearestFrom(p0.x - far, p0.y), nullptr);
}

// --- Retreat and healing --------------------------------------------------------------------

TEST_F(BossTest, RetreatsAtExactlyTheLowShareUnlessChasingAnExposedCharacter) {
    Night(BossContent());
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();

    b.OnHit(79.0f);  // 21 %
    EXPECT_EQ(b.state, BossState::MoveToTarget);
    b.OnHit(1.0f);  // exactly 20 %
    EXPECT_EQ(b.state, BossState::MoveToRecoverHP);
    ASSERT_NE(b.recoverHPNearest.Get(), nullptr);
    EXPECT_EQ(b.target.Get(), &b.recoverHPNearest.Get()->gameObject());
    EXPECT_TRUE(log.Contains(b.recoverHPNearest.Get()->gameObject().name()));

    // Chasing a character whose door is gone: no retreat, whatever the hit points.
    b.state = BossState::MoveToTarget;
    player().room = nullptr;
    b.hp = 100.0f;
    b.OnHit(80.0f);
    EXPECT_EQ(b.state, BossState::MoveToTarget);
}

TEST_F(BossTest, HealsTwentyPercentEveryHalfSecondAndHuntsAgainWhenFull) {
    Night(BossContent());
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    b.OnHit(80.0f);
    ASSERT_EQ(b.state, BossState::MoveToRecoverHP);
    RecoverHPBoss& station = *b.recoverHPNearest.Get();
    const engine::Vec3 at = station.transform().position();
    Place(b, {at.x, at.y});

    ASSERT_TRUE(StepUntil([&] { return b.state == BossState::RecoverHP; }, 0.2));
    EXPECT_TRUE(b.recover);
    Step(1.9);  // three ticks
    EXPECT_FLOAT_EQ(b.hp, 80.0f);
    EXPECT_EQ(b.state, BossState::RecoverHP);
    Step(0.2);  // the fourth
    EXPECT_FLOAT_EQ(b.hp, 100.0f);
    EXPECT_EQ(b.state, BossState::MoveToTarget);
    EXPECT_FALSE(b.recover);
    EXPECT_EQ(b.hpText(), "100/100");
}

// --- Stun, freeze and lock ------------------------------------------------------------------

TEST_F(BossTest, StunDuringAttackReturnsToAttack) {
    Night(BossContent());
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    AtDoorOf(b, room(0));
    ASSERT_TRUE(NextStrike(b));
    ASSERT_EQ(b.state, BossState::Attack);

    b.OnStunned(1.0f);
    EXPECT_EQ(b.state, BossState::Stun);
    EXPECT_TRUE(b.stunEffectShown());
    EXPECT_FLOAT_EQ(b.agent()->speed(), 0.0f);
    Step(1.1);
    EXPECT_EQ(b.state, BossState::Attack);
    EXPECT_FALSE(b.stunEffectShown());
    EXPECT_FLOAT_EQ(b.agent()->speed(), b.speedMove);
}

TEST_F(BossTest, StunDuringALockReplacesTheLockTimer) {
    Night(BossContent());
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    AtDoorOf(b, room(0));
    ASSERT_TRUE(NextStrike(b));

    b.OnLocked(1.0f);
    EXPECT_EQ(b.state, BossState::Attack);  // a lock keeps the state
    EXPECT_FLOAT_EQ(b.agent()->speed(), 0.0f);
    Step(0.5);
    b.OnStunned(2.0f);
    Step(1.0);  // the lock would have ended by now
    EXPECT_EQ(b.state, BossState::Stun);
    EXPECT_FLOAT_EQ(b.agent()->speed(), 0.0f);
    Step(1.1);
    EXPECT_EQ(b.state, BossState::Attack);  // the state before the stun, not the lock's end

    Place(b, {-3.0f, 0.0f});  // away from the door, so it walks when released
    Step(kFrame);
    b.OnFreeze(0.5f);
    EXPECT_EQ(b.state, BossState::Freeze);
    Step(0.6);
    EXPECT_EQ(b.state, BossState::MoveToTarget);
    EXPECT_FLOAT_EQ(b.agent()->speed(), b.speedMove);
}

// --- Death and the end of the night ---------------------------------------------------------

TEST_F(BossTest, TheLastBossDeathWinsTheNightOnce) {
    EventCounter<game::EventEndGame> ends;
    Night(BossContent(0, 2));
    Seat(player(), room(0));
    Play(player());
    engine::Handle<Boss> second = gameplay->bosses.at(1);

    boss().OnHit(1000.0f);
    EXPECT_EQ(boss().state, BossState::Dead);
    EXPECT_FLOAT_EQ(boss().hp, 0.0f);
    EXPECT_EQ(gameplay->state, GameState::Play);
    EXPECT_TRUE(log.Contains("boss dead"));

    second.Get()->OnDead();
    second.Get()->OnDead();
    boss().OnHit(5.0f);  // a dead boss only stays at zero
    EXPECT_FLOAT_EQ(boss().hp, 0.0f);
    EXPECT_EQ(gameplay->state, GameState::EndGame);
    EXPECT_TRUE(Gameplay::isWin);
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(gameplay->dictBossAmount.at(1), 2);

    Step(3.1);
    EXPECT_FALSE(boss().gameObject().activeSelf());  // hidden 3 s after death
}

TEST_F(BossTest, BossesStopWhenTheNightEnds) {
    Night(BossContent());
    Seat(player(), room(0));
    Play(player());
    Boss& b = boss();
    AtDoorOf(b, room(0));
    ASSERT_TRUE(NextStrike(b));
    gameplay->EndGame(false);
    Step(0.5);
    const float hp = door(0).hpCurrent;
    const float exp = b.exp;
    Step(2.0);
    EXPECT_FLOAT_EQ(door(0).hpCurrent, hp);
    EXPECT_FLOAT_EQ(b.exp, exp);
    EXPECT_TRUE(b.agent()->isStopped());
}

}  // namespace
}  // namespace game::test
