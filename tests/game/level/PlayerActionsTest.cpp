/*
 * Runs the player's purchases (build, upgrade, remove, door and computer) against a small night
 * with hand-set prices, and checks the result code, the wallet and the level after the calls. The
 * fixture seats the player in room 0 and a bot in room 1, so a refusal over ownership can be told
 * from one over price, limit or requirement. Levels are stored as indices from 0, while the
 * levelRequire values count from 1. The last test adds an AutoPlayer and lets it find a room and
 * spend money without calls from the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/Transform.h"
#include "game/level/AutoPlayer.h"
#include "game/level/Joystick.h"
#include "game/level/PlayerActions.h"
#include "game/level/Tower.h"

namespace game::test {
namespace {

// Builds one level record as JSON. The keys of extra are merged in last, so a key given there
// would replace the common value of the same name.
nlohmann::json Level(int gold, int energy, int goldRemove,
                     nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json j = {
        {"skin", "lv"}, {"goldPrice", gold}, {"energyPrice", energy}, {"goldRemove", goldRemove}};
    j.update(extra);
    return j;
}

// Guns here cost gold only: the energy price is fixed at 0. levelRequire counts generator levels
// from 1, so 2 is met by a generator at index 1.
nlohmann::json GunLevel(int gold, int goldRemove, bool require, int levelRequire) {
    return Level(
        gold, 0, goldRemove,
        {{"damage", 10}, {"attackRange", 3}, {"require", require}, {"levelRequire", levelRequire}});
}

/// Guns of three levels, the third needing an energy generator of level 2; generators of three
/// levels; a fridge that costs energy; a repair engine limited to one per room.
LevelContent PurchaseContent() {
    // The empty list leaves the night without bosses, so nothing attacks while purchases are
    // tested. The device templates are then written into the slots given by their TowerType
    // values.
    LevelContent content = SmallContent(3, 1, {});
    content.towers[static_cast<size_t>(TowerType::Gun)] = SmallTower(
        TowerType::Gun, 2,
        {GunLevel(20, 10, false, 0), GunLevel(40, 25, false, 0), GunLevel(80, 60, true, 2)});
    content.towers[static_cast<size_t>(TowerType::EnergyGenerator)] =
        SmallTower(TowerType::EnergyGenerator, 3,
                   {Level(30, 0, 15, {{"energy", 1}}), Level(60, 0, 30, {{"energy", 2}}),
                    Level(90, 0, 45, {{"energy", 3}})});
    content.towers[static_cast<size_t>(TowerType::Fridge)] = SmallTower(
        TowerType::Fridge, 1,
        {Level(50, 5, 20, {{"reduceDamage", 10}}), Level(70, 6, 30, {{"reduceDamage", 20}})});
    return content;
}

// The skill list lives in the GameManager singleton and outlives a single test. It is emptied on
// both sides of each test, because a leftover WeaponMaximumNumber entry would shift the gun limit
// in the next one.
class PlayerActionsTest : public LevelFixture {
protected:
    PlayerActionsTest() {
        SetTutorialDone(true);
        GameManager::instance()->skillTreeConfigs.clear();
    }
    ~PlayerActionsTest() override { GameManager::instance()->skillTreeConfigs.clear(); }

    // Starts the night, lets the map's parts start, and only then seats the two characters. The
    // wallet is zeroed last, so each test begins from a known 0 gold and 0 energy and sets its own
    // amounts.
    void StartSeated(LevelContent content = PurchaseContent()) {
        StartNight(std::move(content));
        Step(kFrame);  // the map's parts start
        Seat(player(), room(0));
        Seat(bot(0), room(1));
        player().gold = 0;
        player().energy = 0;
    }
    Cell& cell(size_t i, size_t roomIndex = 0) { return *room(roomIndex).cells.at(i).Get(); }
    /// Builds through the purchase with a full wallet, then restores the wallet.
    Tower& Built(size_t i, TowerType type) {
        // The old wallet is saved and put back around the purchase, so a test can set its gold
        // first and build a helper device later without counting its price.
        const int gold = player().gold;
        const int energy = player().energy;
        Wallet(100000, 100000);
        const PurchaseResult r = PlayerActions::Build(cell(i), type);
        EXPECT_EQ(r, PurchaseResult::Ok) << ToString(r);
        Wallet(gold, energy);
        Step(kFrame);  // the device starts
        // The reference stays usable only while the device stands on its cell; a removal ends it.
        return *cell(i).towerCurrent.Get();
    }
    void Wallet(int gold, int energy) {
        player().gold = gold;
        player().energy = energy;
    }
};

// A build pays the price at index 0. Refused builds must leave both gold and energy untouched,
// which is why the table gives the expected wallet for failures too.
TEST_F(PlayerActionsTest, BuildChargesTheFirstLevelsPriceWithinTheRoomsLimit) {
    StartSeated();
    struct Case {
        const char* what;
        TowerType type;
        int gold, energy;
        PurchaseResult result;
        int goldAfter, energyAfter;
    };
    // Each price is tried at its exact amount and one below. The fridge needs 50 gold and 5
    // energy: with 80 gold and 4 energy it is refused and the gold stays at 80, so no half payment
    // is taken.
    const Case cases[] = {
        {"gun, exact gold", TowerType::Gun, 20, 0, PurchaseResult::Ok, 0, 0},
        {"gun, a gold short", TowerType::Gun, 19, 7, PurchaseResult::NotEnoughGold, 19, 7},
        {"fridge, an energy short", TowerType::Fridge, 80, 4, PurchaseResult::NotEnoughEnergy, 80,
         4},
        {"fridge, exact gold and energy", TowerType::Fridge, 50, 5, PurchaseResult::Ok, 0, 0},
        {"a kind without a template", TowerType::Trap, 1000, 1000, PurchaseResult::Invalid, 1000,
         1000},
    };
    // The index moves on only after a successful build. The gun takes cell 0, the two refusals and
    // then the fridge use cell 1, and the trap is tried on cell 2.
    size_t next = 0;
    for (const Case& c : cases) {
        room(0).cells.at(next)->RemoveTower();
        Step(kFrame);
        Wallet(c.gold, c.energy);
        EXPECT_EQ(PlayerActions::Build(cell(next), c.type), c.result) << c.what;
        EXPECT_EQ(player().gold, c.goldAfter) << c.what;
        EXPECT_EQ(player().energy, c.energyAfter) << c.what;
        EXPECT_EQ(cell(next).towerCurrent.Get() != nullptr, c.result == PurchaseResult::Ok)
            << c.what;
        if (c.result == PurchaseResult::Ok) ++next;
    }

    Wallet(1000, 1000);
    EXPECT_EQ(PlayerActions::Build(cell(0), TowerType::Gun), PurchaseResult::Invalid)
        << "occupied cell";
    EXPECT_EQ(PlayerActions::Build(cell(0, 1), TowerType::Gun), PurchaseResult::Invalid)
        << "a bot's room";
    // The fridge from the table still stands on cell 1 and fills the limit of one, although cell 5
    // is free and the wallet is full.
    EXPECT_EQ(PlayerActions::Build(cell(5), TowerType::Fridge), PurchaseResult::LimitReached)
        << "one fridge per room";
    EXPECT_EQ(PlayerActions::Build(cell(5), TowerType::Gun), PurchaseResult::Ok);
    EXPECT_EQ(PlayerActions::Build(cell(6), TowerType::Gun), PurchaseResult::LimitReached)
        << "two guns per room";
    // Of the calls since the wallet was set to 1000, one succeeded, the second gun for 20. The
    // total therefore also proves that the refusals charged nothing.
    EXPECT_EQ(player().gold, 1000 - 20);
}

TEST_F(PlayerActionsTest, WeaponMaximumNumberRaisesTheGunLimitOnce) {
    // The same skill is listed twice with value 2. The limit becomes 2 + 2 = 4; counting both
    // entries would give 6.
    GameManager::instance()->skillTreeConfigs = {{SkillTreeType::WeaponMaximumNumber, "", 2, ""},
                                                 {SkillTreeType::WeaponMaximumNumber, "", 2, ""}};
    StartSeated();
    EXPECT_EQ(PlayerActions::BuildLimit(TowerType::Gun), 4)
        << "2 authored + 2, not multiplied by the amount";
    EXPECT_EQ(PlayerActions::BuildLimit(TowerType::Fridge), 1);
    EXPECT_EQ(PlayerActions::BuildLimit(TowerType::Trap), 0);
    Wallet(1000, 0);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(PlayerActions::Build(cell(i), TowerType::Gun), PurchaseResult::Ok);
    // Four guns cost 80 of the 1000 gold, so the fifth is stopped by the limit and not by the
    // price.
    EXPECT_EQ(PlayerActions::Build(cell(4), TowerType::Gun), PurchaseResult::LimitReached);
}

// An upgrade pays the price of the level it leads to: 40 for index 1 and 80 for index 2. Index 2
// also asks for a generator of level 2 in the room.
TEST_F(PlayerActionsTest, GunUpgradesNeedTheGeneratorLevelAndStopAtTheLastLevel) {
    StartSeated();
    Tower& gun = Built(0, TowerType::Gun);
    Wallet(40, 0);
    EXPECT_EQ(PlayerActions::Upgrade(gun), PurchaseResult::Ok);
    EXPECT_EQ(gun.level, 1);
    EXPECT_EQ(player().gold, 0);

    Wallet(1000, 0);
    EXPECT_EQ(PlayerActions::Upgrade(gun), PurchaseResult::RequirementUnmet) << "no generator";
    // Built restores the 1000 gold, so the generator's own 30 does not show up in the check of
    // 1000 - 60 below.
    Tower& generator = Built(1, TowerType::EnergyGenerator);
    EXPECT_EQ(PlayerActions::CanUpgrade(gun), PurchaseResult::RequirementUnmet)
        << "generator at number 1";
    EXPECT_EQ(PlayerActions::Upgrade(generator), PurchaseResult::Ok);
    EXPECT_EQ(player().gold, 1000 - 60);
    Wallet(79, 0);
    EXPECT_EQ(PlayerActions::Upgrade(gun), PurchaseResult::NotEnoughGold)
        << "requirement met, price not";
    Wallet(80, 0);
    EXPECT_EQ(PlayerActions::Upgrade(gun), PurchaseResult::Ok);
    EXPECT_EQ(gun.level, 2);
    EXPECT_EQ(player().gold, 0);
    Wallet(1000, 1000);
    EXPECT_EQ(PlayerActions::Upgrade(gun), PurchaseResult::MaxLevel);
    EXPECT_EQ(gun.level, 2);

    // Placed straight on the cell, past the purchase rules, because a purchase in the bot's room
    // would be refused and leave no device to test.
    Tower& theirs = *cell(0, 1).BuildTower(TowerType::Gun);
    Step(kFrame);
    EXPECT_EQ(PlayerActions::Upgrade(theirs), PurchaseResult::Invalid) << "a bot's device";
}

// The refund follows the level the gun has when removed: 10 at index 0 but 25 at index 1.
// Upgrading first makes the two outcomes differ.
TEST_F(PlayerActionsTest, RemovalRefundsTheCurrentLevelsGoldRemove) {
    StartSeated();
    Tower& gun = Built(0, TowerType::Gun);
    Wallet(40, 0);
    ASSERT_EQ(PlayerActions::Upgrade(gun), PurchaseResult::Ok);
    Wallet(5, 0);
    EXPECT_EQ(PlayerActions::Remove(cell(0)), PurchaseResult::Ok);
    EXPECT_EQ(player().gold, 5 + 25) << "goldRemove of level index 1";
    EXPECT_FALSE(cell(0).towerCurrent);
    Step(kFrame);
    EXPECT_EQ(room(0).AmountTower(TowerType::Gun), 0);
    EXPECT_EQ(PlayerActions::Remove(cell(0)), PurchaseResult::Invalid) << "empty cell";
    cell(0, 1).BuildTower(TowerType::Gun);
    EXPECT_EQ(PlayerActions::Remove(cell(0, 1)), PurchaseResult::Invalid) << "a bot's cell";
}

TEST_F(PlayerActionsTest, DoorAndComputerUpgradesWithPricesRequirementsAndLastLevels) {
    StartSeated();
    Door& d = door(0);
    Computer& c = *room(0).computer.Get();
    // Door: 3 levels, upgrades to index 1 and 2 cost 50 and 120 gold.
    Wallet(49, 0);
    EXPECT_EQ(PlayerActions::UpgradeDoor(d), PurchaseResult::NotEnoughGold);
    Wallet(50, 0);
    EXPECT_EQ(PlayerActions::UpgradeDoor(d), PurchaseResult::Ok);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(player().gold, 0);
    EXPECT_EQ(d.hpCurrent, d.hpMax) << "an upgrade refills the door";

    // Computer: index 1 costs 40; index 2 (90) needs door number 2.
    Wallet(40, 0);
    EXPECT_EQ(PlayerActions::UpgradeComputer(c), PurchaseResult::Ok);
    EXPECT_EQ(c.level, 1);
    // The earlier upgrade left the door at index 1, which already meets the requirement. Setting
    // it back to index 0, door number 1, makes the refusal appear despite 1000 gold.
    d.level = 0;
    Wallet(1000, 0);
    EXPECT_EQ(PlayerActions::UpgradeComputer(c), PurchaseResult::RequirementUnmet);
    d.level = 1;
    EXPECT_EQ(PlayerActions::UpgradeComputer(c), PurchaseResult::Ok);
    EXPECT_EQ(c.level, 2);
    EXPECT_EQ(player().gold, 1000 - 90);
    EXPECT_EQ(PlayerActions::UpgradeComputer(c), PurchaseResult::MaxLevel);

    // The door goes from index 1 to its last index 2 for 120 of the remaining 910 gold, so the
    // MaxLevel that follows is not a matter of money.
    EXPECT_EQ(PlayerActions::UpgradeDoor(d), PurchaseResult::Ok);
    EXPECT_EQ(PlayerActions::UpgradeDoor(d), PurchaseResult::MaxLevel);
    EXPECT_EQ(d.level, 2);

    EXPECT_EQ(PlayerActions::UpgradeDoor(door(1)), PurchaseResult::Invalid) << "a bot's door";
    EXPECT_EQ(PlayerActions::UpgradeComputer(*room(1).computer.Get()), PurchaseResult::Invalid);
}

TEST_F(PlayerActionsTest, NegativePricesAreRefused) {
    LevelContent content = PurchaseContent();
    // Entry 1 holds the price of the upgrade from index 0 to 1. Charging -100 would add 100 gold,
    // so the upgrade must be refused with wallet and level unchanged. The edit has to come before
    // the content is moved into the night.
    content.doorConfigs[1].goldPrice = -100;
    StartSeated(std::move(content));
    Wallet(0, 0);
    EXPECT_EQ(PlayerActions::UpgradeDoor(door(0)), PurchaseResult::Invalid);
    EXPECT_EQ(player().gold, 0);
    EXPECT_EQ(door(0).level, 0);
}

// --- the autoplayer --------------------------------------------------------------------------

TEST_F(PlayerActionsTest, AutoPlayerWalksToTheNearestFreeRoomAndBuildsAGunFirst) {
    // StartSeated is not used here, since walking to a room and sitting down is part of what the
    // autoplayer has to do.
    StartNight(PurchaseContent());
    Player& p = player();
    AutoPlayer& autoPlayer = p.gameObject().AddComponent<AutoPlayer>();
    for (int i = 0; i < 400 && p.state != CharacterState::OnWorking; ++i) Step(kFrame);
    ASSERT_EQ(p.state, CharacterState::OnWorking) << "seated within 8 s";
    // The player starts at x = -2: room R0 (x = 0) is the nearest, unless a bot took it first.
    Room* mine = p.room.Get();
    ASSERT_NE(mine, nullptr);
    // Bots look for rooms at the same time. Another room is accepted only if R0's computer is held
    // by someone other than the player.
    if (mine->gameObject().name() != "Room_R0") {
        const Computer* r0 = nullptr;
        for (const auto& r : level().rooms)
            if (r->gameObject().name() == "Room_R0") r0 = r->computer.Get();
        ASSERT_TRUE(r0 && r0->character && r0->character.Get() != &p);
    }
    Step(0.6);
    ASSERT_EQ(autoPlayer.purchases(), 1);
    ASSERT_TRUE(mine->cells[0]->towerCurrent);
    EXPECT_EQ(mine->cells[0]->towerCurrent->type, TowerType::Gun)
        << "a gun first, on the first cell";

    // Given money, it fills the gun limit, gets a generator for the gun's third level and
    // upgrades door and computer along the way.
    p.gold = 5000;
    p.energy = 500;
    Step(30.0);
    EXPECT_EQ(mine->AmountTower(TowerType::Gun), 2);
    // TowerLevelMax counts levels from 1, so a fully upgraded gun gives 3, while the door and
    // computer fields below are indices and end at 2.
    EXPECT_GE(mine->TowerLevelMax(TowerType::EnergyGenerator), 2);
    EXPECT_EQ(mine->TowerLevelMax(TowerType::Gun), 3);
    EXPECT_EQ(mine->door->level, 2);
    EXPECT_EQ(mine->computer->level, 2);
    EXPECT_EQ(mine->AmountTower(TowerType::Fridge), 1) << "a defence device";
}

}  // namespace
}  // namespace game::test
