/*
 * Plays out a door's life in a small hand-built night: maximum hit points, regeneration,
 * shielding, breaking, the siren's rescue and levelling up. The fixture seats the player in room 0
 * before each test, so the tests can hit, protect or upgrade that door directly. Time moves only
 * through Step, and effects with a duration are checked just before and just after they are due.
 * Skills come from the global GameManager, while skins are put straight on the characters.
 * SetStats is called again after a skin or skill changes.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/devices/TowerSiren.h"
#include "game/level/DoorAnimation.h"
#include "game/level/Tower.h"

namespace game::test {
namespace {

/// A night without bosses: one bot, three rooms; the player is seated in room 0.
class DoorTest : public LevelFixture {
protected:
    // StartNight must come before Wear and Seat, because player() and room() reach their objects
    // through the gameplay pointer it sets. Seat also switches the door on.
    DoorTest() {
        SetTutorialDone(true);
        StartNight(SmallContent(3, 1, {}));
        gameplay->nightClocks = false;  // the tests choose when play begins
        Wear(player(), "Alpha");
        Seat(player(), room(0));
    }

    Door& playerDoor() { return door(0); }
    std::string doorAnimation() {
        return playerDoor()
            .transform()
            .Find(Door::kSkinChild)
            ->gameObject()
            .GetComponent<engine::SkeletonAnimation>()
            ->currentAnimation(0);
    }
    // Replaces the whole equipped list, so an empty vector takes every skill off again.
    void Equip(std::vector<SkillTreeConfig> skills) {
        GameManager::instance()->skillTreeConfigs = std::move(skills);
    }
    Tower& Build(TowerType type, size_t cell = 0) {
        Tower* tower = room(0).cells[cell]->BuildTower(type);
        EXPECT_NE(tower, nullptr);
        Step(kFrame);  // the device's own start
        return *tower;
    }
};

// The maximum is the level's 100, times 1.2 for the Vonem skin, times 1 plus the skill's
// percentage. The bot row shows that a bot gets the skin factor but not the skill.
TEST_F(DoorTest, MaximumHitPointsFollowSkinAndSkill) {
    struct Case {
        const char* skin;
        int doorHpSkill;  // 0: not equipped
        bool botOwner;
        float hpMax;
    };
    const Case cases[] = {
        {"Alpha", 0, false, 100.0f},  {"Vonem", 0, false, 120.0f},
        {"Alpha", 10, false, 110.0f}, {"Vonem", 10, false, 132.0f},  // 100 x 1.2 x 1.1
        {"Vonem", 10, true, 120.0f},  // the skill is the player's only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + (c.botOwner ? " bot" : " player") + " skill " +
                     std::to_string(c.doorHpSkill));
        Equip(c.doorHpSkill
                  ? std::vector<SkillTreeConfig>{{SkillTreeType::DoorHP, "", c.doorHpSkill, ""}}
                  : std::vector<SkillTreeConfig>{});
        // The cast gives both branches of the conditional one type, as Bot and Player share only
        // their base.
        Character& owner = c.botOwner ? static_cast<Character&>(bot(0)) : player();
        Room& r = c.botOwner ? room(1) : room(0);
        Wear(owner, c.skin);
        Seat(owner, r);
        Door& d = *r.door.Get();
        // Starting from 1 makes the full heal visible, since a door that was already full would
        // pass either way.
        d.hpCurrent = 1.0f;
        d.SetStats();
        EXPECT_FLOAT_EQ(d.hpMax, c.hpMax);
        EXPECT_FLOAT_EQ(d.hpCurrent, c.hpMax) << "setting stats heals fully";
    }
}

TEST_F(DoorTest, RegeneratesInWholeSecondsDuringPlayOnly) {
    Wear(player(), "Dracules");
    // The skin changed after the constructor had seated the player, so the stats are worked out
    // anew.
    playerDoor().SetStats();
    Build(TowerType::RepairEngine);  // 5 % of the maximum per second
    playerDoor().hpCurrent = 10.0f;

    Step(2.0);
    EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 10.0f) << "no regeneration before play";

    // The two seconds stepped before play earn nothing: the first heal comes one whole second
    // after this call.
    gameplay->OnPlay();
    Step(0.9);
    EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 10.0f);
    // 1.1 s into play exactly one second has completed, so 17 is added once: 10 + 17 = 27.
    Step(0.2);
    EXPECT_FLOAT_EQ(playerDoor().hpRegen, 17.0f) << "2 + 5 % + 10 % of 100";
    EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 27.0f);
    EXPECT_EQ(playerDoor().hpText(), "27/100");

    engine.time().SetTimeScale(0.0f);  // the repair pause
    Step(3.0);
    EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 27.0f);
    engine.time().SetTimeScale(1.0f);

    // Another 17 would give 112, so the result shows the limit of 100 at work.
    playerDoor().hpCurrent = 95.0f;
    Step(1.0);
    EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 100.0f) << "clamped to the maximum";
}

TEST_F(DoorTest, ProtectionBlocksDamageAndEachCallRestartsItsOwnTime) {
    playerDoor().Protect(5.0f);
    EXPECT_EQ(doorAnimation(), DoorAnimation::kShield);
    playerDoor().OnHit(50.0f);
    EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 100.0f);
    EXPECT_TRUE(playerDoor().hitEffectPlaying()) << "a shielded door still shows the hit";
    Step(0.5);
    EXPECT_FALSE(playerDoor().hitEffectPlaying());

    Step(2.5);
    // Three seconds have passed and two of the first shield remain. At 4.1 s the shield is down,
    // so the new second replaced the rest: keeping the longer time would last until 5 s, adding
    // until 6 s.
    playerDoor().Protect(1.0f);  // restarts from 1 s, does not add
    Step(1.1);
    EXPECT_FALSE(playerDoor().protect);
    EXPECT_EQ(doorAnimation(), DoorAnimation::kIdle);
    playerDoor().OnHit(30.0f);
    EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 70.0f);
    EXPECT_EQ(playerDoor().hpText(), "70/100");
}

TEST_F(DoorTest, PlayersDoorIsOfferedThreeRepairsThenBreaks) {
    // The counters see only events posted while they live, so they are created before the first
    // hit.
    EventCounter<game::EventDoorRepair> repairs;
    EventCounter<game::EventUpgradeClose> closed;
    Computer* computer = room(0).computer.Get();

    for (int offer = 1; offer <= 3; ++offer) {
        SCOPED_TRACE(offer);
        // Far more than the 300 hit points of the highest level, so the door falls at any level
        // and its hit points stop at 0.
        playerDoor().OnHit(10000.0f);
        EXPECT_TRUE(playerDoor().isDead);
        EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 0.0f);
        EXPECT_EQ(gameplay->revive, offer);
        EXPECT_EQ(repairs.count, offer);
        EXPECT_EQ(closed.count, offer);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f) << "the night pauses for the offer";
        ASSERT_TRUE(room(0).door);

        // Accepting: time runs again, the door goes up a level with full hit points and a shield.
        engine.time().SetTimeScale(1.0f);
        playerDoor().LevelUp();
        playerDoor().Protect(10.0f);
        EXPECT_FALSE(playerDoor().isDead);
        EXPECT_FLOAT_EQ(playerDoor().hpCurrent, playerDoor().hpMax);
        // The shield has to run out before the next round, or it would absorb the blow that should
        // bring the next offer.
        Step(10.1);
        EXPECT_FALSE(playerDoor().protect);
    }
    EXPECT_EQ(playerDoor().level, 2) << "three configs: the last repair keeps the last level";

    // The fourth fall still raises the revive count, but it neither makes an offer nor pauses
    // time.
    playerDoor().OnHit(10000.0f);
    EXPECT_EQ(gameplay->revive, 4);
    EXPECT_EQ(repairs.count, 3) << "no fourth offer";
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(room(0).door) << "destroyed at once";
    EXPECT_FALSE(player().room);
    EXPECT_EQ(player().computer.Get(), computer) << "the player keeps its seat";
    Step(kFrame);
    EXPECT_FALSE(room(0).door);
}

TEST_F(DoorTest, BotsDoorBreaksAtOnce) {
    EventCounter<game::EventDoorRepair> repairs;
    // Seating the bot makes it the owner of room 1's door. When that door breaks, the bot loses
    // its room but keeps its computer.
    Seat(bot(0), room(1));
    door(1).OnHit(10000.0f);
    EXPECT_EQ(repairs.count, 0);
    EXPECT_EQ(gameplay->revive, 0);
    EXPECT_FALSE(room(1).door);
    EXPECT_FALSE(bot(0).room);
    EXPECT_EQ(bot(0).computer.Get(), room(1).computer.Get());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(DoorTest, SirenShieldsTheDoorAtThirtyPercent) {
    auto& siren =
        dynamic_cast<TowerSiren&>(Build(TowerType::Siren));  // 3 s immunity, 20 s cooldown
    // A newly built siren already answers true here and is ready to fire: the hit that reaches the
    // threshold raises the shield without any wait.
    ASSERT_TRUE(siren.isCoolDown());

    playerDoor().OnHit(69.0f);
    EXPECT_FALSE(log.Contains("siren active")) << "31 % is above the threshold";
    EXPECT_FALSE(playerDoor().protect);

    playerDoor().OnHit(1.0f);  // exactly 30 %
    EXPECT_TRUE(log.Contains("siren active"));
    EXPECT_TRUE(log.Contains("ST: Siren---3"));
    EXPECT_TRUE(playerDoor().protect);
    Step(2.9);
    EXPECT_TRUE(playerDoor().protect);
    Step(0.2);
    EXPECT_FALSE(playerDoor().protect);

    // Only 3.1 s of the 20 s cooldown have passed, so the siren refuses and the hit lands: 30 - 1
    // = 29.
    playerDoor().OnHit(1.0f);
    EXPECT_TRUE(log.Contains("siren cooldowing...."));
    EXPECT_FALSE(playerDoor().protect);
    EXPECT_FLOAT_EQ(playerDoor().hpCurrent, 29.0f);
}

TEST_F(DoorTest, SirenSkillLengthensThePlayersShield) {
    // The bonus is the first item's value times the number of items, 2 x 2 = 4. The second item's
    // 9 counts only as one more item.
    Equip({{SkillTreeType::Siren, "", 2, ""}, {SkillTreeType::Siren, "", 9, ""}});
    Build(TowerType::Siren);
    playerDoor().OnHit(75.0f);
    EXPECT_TRUE(log.Contains("ST: Siren---7")) << "3 s + 2 x 2 items";
    Step(6.9);
    EXPECT_TRUE(playerDoor().protect);
    Step(0.2);
    EXPECT_FALSE(playerDoor().protect);
}

TEST_F(DoorTest, LevelUpClampsAndTheHintSkipsTheLastUpgrade) {
    Door& d = playerDoor();
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.levelMax, 2);
    EXPECT_EQ(d.levelText(), "Lv 1");

    struct Case {
        int gold;
        int price;
        bool enough;
    };
    // A price equal to the gold is enough and a price of 0 needs none, but -1 cannot be paid with
    // any amount.
    const Case cases[] = {{49, 50, false}, {50, 50, true}, {0, 0, true}, {1000, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold for " + std::to_string(c.price));
        player().gold = c.gold;
        d.configs[1].goldPrice = c.price;
        EXPECT_EQ(d.IsEnoughResource(), c.enough);
        // The hint is brought up to date by a frame, whereas IsEnoughResource answers at once.
        Step(kFrame);
        EXPECT_EQ(d.hintShown(), c.enough);
    }
    d.configs[1].goldPrice = 50;

    // With this much gold a shortage cannot be what hides the hint below.
    player().gold = 100000;
    d.LevelUp();
    EXPECT_EQ(d.level, 1);
    EXPECT_FLOAT_EQ(d.hpMax, 200.0f);
    EXPECT_FALSE(d.IsEnoughResource()) << "no hint for the last upgrade";

    d.LevelUp();
    d.OnHit(50.0f);
    // At the last level the call leaves the level at 2 but still heals, from 250 back to 300.
    d.LevelUp();
    EXPECT_EQ(d.level, 2) << "never past the last config";
    EXPECT_FLOAT_EQ(d.hpCurrent, 300.0f);
    EXPECT_EQ(d.levelText(), "Lv 3");
}

TEST_F(DoorTest, DescriptionShowsHitPointsAndRegeneration) {
    // The argument picks the level to describe, not the door's own: the door is at level 0 and the
    // text shows level 1's 200 and 4.
    EXPECT_EQ(playerDoor().GetDescription(1),
              "HP: <color=#00FF00>200</color> \nHP 恢复: <color=#00FF00>4</color>");
    // A fraction is printed as it is, while whole numbers above appear without decimals.
    playerDoor().configs[0].hpRegen = 2.5f;
    EXPECT_EQ(playerDoor().GetDescription(0),
              "HP: <color=#00FF00>100</color> \nHP 恢复: <color=#00FF00>2.5</color>");
}

}  // namespace
}  // namespace game::test
