/*
 * Plays the panels through taps, bus events and direct button calls, then checks the texts, which
 * buttons can be pressed, what was paid and what changed on the night. Panels refresh their
 * buttons as frames run, so a test changes the wallet or a level, steps a frame and then reads the
 * widgets. Levels count from 0 in the code and from 1 on screen, which is why a level-0 device is
 * offered as level 2. The repair tests add a stopped clock, and the closing tests cover the
 * rewarded button and the upgrade marker on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/data/DataResource.h"
#include "game/level/Boss.h"
#include "game/level/GameHelper.h"
#include "game/ui/AirdropSupplyUI.h"
#include "game/ui/ComputerUI.h"
#include "game/ui/ComputerUpgrade.h"
#include "game/ui/DoorRepair.h"
#include "game/ui/DoorUI.h"
#include "game/ui/DoorUpgrade.h"
#include "game/ui/NotifiUpgrade.h"
#include "game/ui/TowerTab.h"
#include "game/ui/TowerUIRemove.h"
#include "game/ui/TowerUpgrade.h"
#include "game/ui/UIButtonAdReward.h"

namespace game::test {
namespace {

using framework::StaticBus;

// The accessors dereference handles that Start fills in, so none of them may be called before it.
class PanelsTest : public PanelFixture {
protected:
    TowerUpgrade& device() { return *panels->device.Get(); }
    DoorUpgrade& doorPanel() { return *panels->door.Get(); }
    ComputerUpgrade& computerPanel() { return *panels->computer.Get(); }
    DoorRepair& repair() { return *panels->repair.Get(); }
    TowerUI& upgradeEntry() { return *device()._towerUIUpgrade.Get(); }
    TowerUIRemove& removeEntry() { return *device()._towerUIRemove.Get(); }
    Computer& computer() { return *room(0).computer.Get(); }
    // Notices are read from the log, not from a widget, so the text must match what follows the
    // prefix there.
    bool Noticed(const std::string& text) { return log.Contains("Notice: " + text); }
};

TEST_F(PanelsTest, EntryNamesFollowTheSpacingRuleAndTheShownLevel) {
    // A shown level of 0 leaves the number out but keeps the trailing space; above 0 the number is
    // one higher. Digits in the kind's own name are split off too, so Atm4 at shown level 2 reads
    // "Atm 4 3".
    struct Case {
        TowerType type;
        int shownLevel;
        const char* name;
    };
    const Case cases[] = {
        {TowerType::EnergyGenerator, 0, "Energy Generator "},
        {TowerType::EnergyGenerator, 1, "Energy Generator 2"},
        {TowerType::Atm1, 0, "Atm 1 "},
        {TowerType::Atm4, 2, "Atm 4 3"},
        {TowerType::Gun, 0, "Gun "},
        {TowerType::NavigationSystem, 0, "Navigation System "},
        {TowerType::PowerBooster, 4, "Power Booster 5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TowerUI::DisplayName(c.type, c.shownLevel), c.name) << ToString(c.type);

    Start();
    Wallet(1000, 100);
    TapCell(0);
    EXPECT_EQ(TextOf(entry(TowerType::EnergyGenerator)._nameTxt), "Energy Generator ")
        << "a new build";
    Built(1, TowerType::EnergyGenerator);
    // Cell 0's build panel is still open and is closed before the other cell is tapped.
    StaticBus<game::EventUpgradeClose>::Post();
    TapCell(1);
    ASSERT_TRUE(device().isOpen());
    EXPECT_EQ(TextOf(upgradeEntry()._nameTxt), "Energy Generator 2")
        << "the next level of a level-0 generator";
}

TEST_F(PanelsTest, PriceBadgesShowOnlyTheirPriceAndStackWhenBothShow) {
    Start();
    TapCell(0);
    // A badge that shows alone sits at the centre. When both show, gold moves up by 15 and energy
    // down by 15, as with the fridge.
    struct Case {
        TowerType type;
        bool gold, energy;
        engine::Vec2 goldAt, energyAt;
        const char* goldText;
        const char* energyText;
    };
    const Case cases[] = {
        {TowerType::Gun, true, false, {0, 0}, {0, 0}, "20", "0"},
        {TowerType::Siren, false, true, {0, 0}, {0, 0}, "0", "8"},
        {TowerType::Fridge, true, true, {0, 15}, {0, -15}, "50", "5"},
        {TowerType::RepairEngine, false, false, {0, 0}, {0, 0}, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        TowerUI& e = entry(c.type);
        // activeSelf reads the badge's own switch. The siren and the repair engine are on the
        // second tab, which is not the one showing, so a check through the hierarchy would fail
        // for them whatever their price.
        EXPECT_EQ(e._coinObj->activeSelf(), c.gold);
        EXPECT_EQ(e._energyObj->activeSelf(), c.energy);
        EXPECT_EQ(At(e._coinObj), c.goldAt);
        EXPECT_EQ(At(e._energyObj), c.energyAt);
        // The text is filled in even when its badge is hidden, hence the "0" of a price that is
        // not asked.
        EXPECT_EQ(TextOf(e._coinPriceTxt), c.goldText);
        EXPECT_EQ(TextOf(e._energyPriceTxt), c.energyText);
    }
    EXPECT_EQ(build().Entry(TowerType::ShockEngine), nullptr)
        << "a kind without a template gets no entry";
}

TEST_F(PanelsTest, CountTextAndLimitHoldTheBuildButtonBack) {
    // Two equal entries raise the limit from 3 to 4, not to 5. The fixture's destructor clears
    // this shared list, so the raise does not reach the next test.
    GameManager::instance()->skillTreeConfigs = {{SkillTreeType::WeaponMaximumNumber, "", 1, ""},
                                                 {SkillTreeType::WeaponMaximumNumber, "", 1, ""}};
    Start();
    Wallet(1000, 100);
    TapCell(0);
    // The entry outlives the panel's closing and is used again on reopening, so this reference
    // stays good through the whole loop.
    TowerUI& gun = entry(TowerType::Gun);
    EXPECT_EQ(TextOf(gun._amountTxt), "0/4") << "3 authored, raised once by the skill";
    EXPECT_TRUE(Shown(gun._amountTxt));
    EXPECT_FALSE(Shown(entry(TowerType::Siren)._amountTxt)) << "a limit of 100 shows no count";

    for (size_t i = 0; i < 4; ++i) {
        // The panel is already open on cell 0; each build closes it, so later rounds have to open
        // it again.
        if (i > 0) TapCell(i);
        ASSERT_TRUE(build().isOpen());
        EXPECT_TRUE(Pressable(gun._equipBtn)) << "gun " << i;
        Tap(*gun._equipBtn.Get());  // builds, pays and closes
        EXPECT_FALSE(build().isOpen());
        ASSERT_NE(cell(i).towerCurrent.Get(), nullptr) << "gun " << i;
    }
    EXPECT_EQ(player().gold, 1000 - 4 * 20);
    EXPECT_EQ(std::count(tutorialCalls.begin(), tutorialCalls.end(), "CheckTutorialTower(Gun)"), 4);

    TapCell(4);
    EXPECT_EQ(TextOf(gun._amountTxt), "4/4");
    EXPECT_FALSE(Pressable(gun._equipBtn));
    // Calling the handler directly skips the button's own pressable state. The entry must
    // therefore check the limit itself: cell 4 stays empty and the gold stays at 920.
    gun._equipBtn->onClick.Invoke();  // a press that arrives anyway
    Step(kFrame);
    EXPECT_EQ(cell(4).towerCurrent.Get(), nullptr);
    EXPECT_EQ(player().gold, 1000 - 4 * 20);

    // Price: the fridge needs both its gold and its energy; the free repair engine never waits.
    TowerUI& fridge = entry(TowerType::Fridge);
    TowerUI& repair = entry(TowerType::RepairEngine);
    struct Wallets {
        int gold, energy;
        bool fridge;
    };
    // One gold short, one energy short, then exactly enough: both prices must be met, and an equal
    // amount is sufficient.
    for (const Wallets& w : {Wallets{49, 5, false}, Wallets{50, 4, false}, Wallets{50, 5, true}}) {
        Wallet(w.gold, w.energy);
        // The panel stays open on cell 4 while the wallet changes; the frame lets its buttons
        // notice.
        Step(kFrame);
        EXPECT_EQ(Pressable(fridge._equipBtn), w.fridge)
            << w.gold << " gold, " << w.energy << " energy";
        EXPECT_TRUE(Pressable(repair._equipBtn));
    }
}

TEST_F(PanelsTest, GunRequirementShowsInBothPanelsButHoldsBackOnlyTheDevicesUpgrade) {
    Start();
    Wallet(1000, 100);
    TapCell(0);
    TowerUI& gun = entry(TowerType::Gun);
    EXPECT_TRUE(Shown(gun._requireTxt));
    // The 2 comes from the record of the gun's second level. The first level, which a new build
    // gets, has no requirement.
    EXPECT_EQ(TextOf(gun._requireTxt), "需要发电机等级 2");
    EXPECT_TRUE(Pressable(gun._equipBtn))
        << "a template stands in no room: building is not held back";
    EXPECT_FALSE(Shown(entry(TowerType::EnergyGenerator)._requireTxt))
        << "only guns have requirements";

    Tap(*gun._equipBtn.Get());
    Tower& built = *cell(0).towerCurrent.Get();
    // The new device needs a frame to start before its panel is opened.
    Step(kFrame);
    TapCell(0);
    ASSERT_TRUE(device().isOpen());
    EXPECT_EQ(TextOf(upgradeEntry()._nameTxt), "Gun 2");
    EXPECT_TRUE(Shown(upgradeEntry()._requireTxt));
    EXPECT_EQ(TextOf(upgradeEntry()._requireTxt), "需要发电机等级 2");
    EXPECT_FALSE(Pressable(upgradeEntry()._equipBtn)) << "no generator in the room";
    // The handler refuses as well, so the level stays at 0 even when the press gets past the
    // disabled button.
    upgradeEntry()._equipBtn->onClick.Invoke();
    Step(kFrame);
    EXPECT_EQ(built.level, 0);

    Built(1, TowerType::EnergyGenerator, 0);
    Step(kFrame);
    EXPECT_FALSE(Pressable(upgradeEntry()._equipBtn)) << "a generator of level 1 is not enough";
    // Index 0 counts as generator level 1, so one step up to index 1 meets the required 2. The
    // open panel picks this up on the next frame without being reopened.
    room(0).cells[1]->towerCurrent->LevelUp();
    Step(kFrame);
    EXPECT_FALSE(Shown(upgradeEntry()._requireTxt));
    EXPECT_TRUE(Pressable(upgradeEntry()._equipBtn));
    // Read just before the tap, so that the difference is this upgrade's 40 and not the 20 paid
    // for the gun earlier.
    const int gold = player().gold;
    Tap(*upgradeEntry()._equipBtn.Get());
    EXPECT_EQ(built.level, 1);
    EXPECT_EQ(player().gold, gold - 40);
    EXPECT_FALSE(device().isOpen());
}

TEST_F(PanelsTest, RemovalRefundsTheCurrentLevelsGold) {
    Start();
    struct Case {
        int level;
        const char* text;
        int refund;
    };
    // The refund is the current level's own value, not a sum over the levels: level 2 returns 60,
    // not 10 + 25 + 60. The first round's removal empties cell 0 for the second.
    for (const Case& c : {Case{0, "+10", 10}, Case{2, "+60", 60}}) {
        SCOPED_TRACE(c.level);
        Tower& gun = Built(0, TowerType::Gun, c.level);
        Wallet(100, 0);
        TapCell(0);
        ASSERT_TRUE(device().isOpen());
        EXPECT_TRUE(upgradeEntry().gameObject().activeSelf());
        // The gun has three levels, so index 2 is its last.
        EXPECT_EQ(upgradeEntry().atMax(), c.level == 2) << "no upgrade past the last level";
        if (c.level == 2) {
            // The device and "max" on a button that cannot be pressed, no price.
            EXPECT_EQ(TextOf(upgradeEntry()._nameTxt), "Gun 3");
            // With no next level to describe, the entry falls back to the current one.
            EXPECT_EQ(TextOf(upgradeEntry()._descriptionTxt), gun.GetDescription(2));
            EXPECT_FALSE(Pressable(upgradeEntry()._equipBtn));
            EXPECT_FALSE(upgradeEntry()._coinObj->activeSelf());
            EXPECT_FALSE(upgradeEntry()._energyObj->activeSelf());
            const auto* caption = upgradeEntry()._equipBtn->transform().Find("Label");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->gameObject().GetComponent<engine::Text>()->text(),
                      TowerUI::kMaxCaption);
            // The refresh that turns buttons on for a full enough wallet also runs in this frame
            // and must leave the button off.
            Step(kFrame);
            EXPECT_FALSE(Pressable(upgradeEntry()._equipBtn)) << "and stays so";
        }
        EXPECT_EQ(TextOf(removeEntry()._goldRemoveTxt), c.text);
        EXPECT_EQ(removeEntry().tower(), &gun);
        Tap(*removeEntry()._removeBtn.Get());
        EXPECT_EQ(player().gold, 100 + c.refund);
        EXPECT_EQ(cell(0).towerCurrent.Get(), nullptr);
        EXPECT_FALSE(device().isOpen());
    }
}

TEST_F(PanelsTest, DoorAndComputerPanelsNameTheNextLevelAndStayClosedAtTheLast) {
    Start();
    Wallet(1000, 0);
    Door& d = door(0);
    StaticBus<game::EventDoorUpgrade>::Post(game::EventDoorUpgrade(&d));
    Step(kFrame);
    ASSERT_TRUE(doorPanel().isOpen());
    // Both offers use the same class. The paying one shows its upgrade button, the advert one
    // shows its reward button and hides the other.
    DoorUI& price = *doorPanel()._doorUIPrice.Get();
    DoorUI& advert = *doorPanel()._doorUIReward.Get();
    EXPECT_EQ(TextOf(price._nameTxt), "Door 2");
    // The door stands at level 0, so index 1 describes what the upgrade brings.
    EXPECT_EQ(TextOf(price._descriptionTxt), d.GetDescription(1));
    EXPECT_TRUE(price._upgradeBtn->gameObject().activeSelf());
    EXPECT_FALSE(advert._upgradeBtn->gameObject().activeSelf());
    EXPECT_TRUE(advert._rewardBtn->gameObject().activeSelf());
    Tap(*price._upgradeBtn.Get());
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(player().gold, 1000 - 50);
    EXPECT_FALSE(doorPanel().isOpen());

    // Set directly to skip the paid steps. At the last level the event opens no panel and leaves a
    // notice instead.
    d.level = d.levelMax;  // the last level
    StaticBus<game::EventDoorUpgrade>::Post(game::EventDoorUpgrade(&d));
    Step(kFrame);
    EXPECT_FALSE(doorPanel().isOpen());
    EXPECT_TRUE(Noticed("The door has reached its maximum level"));

    StaticBus<game::EventComputerUpgrade>::Post(game::EventComputerUpgrade(&computer()));
    Step(kFrame);
    ASSERT_TRUE(computerPanel().isOpen());
    EXPECT_EQ(TextOf(computerPanel()._computerUIPrice->_nameTxt), "Computer 2");
    // The panel is still open from the check above; without closing it first, the later check that
    // it stays closed could not hold.
    StaticBus<game::EventUpgradeClose>::Post();
    // The last valid index is one below the number of level records.
    computer().level = static_cast<int>(computer().configs.size()) - 1;
    StaticBus<game::EventComputerUpgrade>::Post(game::EventComputerUpgrade(&computer()));
    Step(kFrame);
    EXPECT_FALSE(computerPanel().isOpen());
    EXPECT_TRUE(Noticed("The computer has reached its maximum level"));
}

TEST_F(PanelsTest, ComputerUpgradeWaitsForTheDoorLevelItRequires) {
    Start();
    Wallet(1000, 0);
    computer().level = 1;  // the next level needs door level 2
    StaticBus<game::EventComputerUpgrade>::Post(game::EventComputerUpgrade(&computer()));
    Step(kFrame);
    ComputerUI& price = *computerPanel()._computerUIPrice.Get();
    ComputerUI& advert = *computerPanel()._computerUIReward.Get();
    // A lambda, so that the button is read afresh after each change. The advert's button is
    // reached through the reward component that wraps it.
    auto advertPressable = [&] { return advert._rewardBtn->button()->interactable(); };
    EXPECT_EQ(TextOf(price._nameTxt), "Computer 3");
    EXPECT_TRUE(Shown(price._requireTxt));
    EXPECT_EQ(TextOf(price._requireTxt), "Require door level 2");
    EXPECT_FALSE(Pressable(price._upgradeBtn));
    // The door requirement blocks both offers, while a lack of gold, tested further down, blocks
    // just the paying one.
    EXPECT_FALSE(advertPressable());

    // The door goes from index 0 to 1, which is shown as level 2.
    door(0).LevelUp();  // door level 2
    Step(kFrame);
    EXPECT_FALSE(Shown(price._requireTxt));
    EXPECT_TRUE(Pressable(price._upgradeBtn));
    EXPECT_TRUE(advertPressable());

    Wallet(89, 0);  // below the price
    Step(kFrame);
    EXPECT_FALSE(Pressable(price._upgradeBtn));
    EXPECT_TRUE(advertPressable()) << "the advert does not cost gold";

    // The advert is never ready without the ads service: the player is told, nothing changes.
    Tap(*advert._rewardBtn->button());
    EXPECT_TRUE(Noticed(GameHelper::kNoticeTryLater));
    // A failed advert must neither raise the computer nor close the panel.
    EXPECT_EQ(computer().level, 1);
    EXPECT_TRUE(computerPanel().isOpen());
}

TEST_F(PanelsTest, GemsGoldAndEnergyEachHaveTheirOwnIcon) {
    Start();
    struct Icon {
        const char* what;
        const engine::GameObject* badge;
    };
    // No cell has to be tapped first: the entries exist as soon as the panel has started.
    const TowerUI& gun = entry(TowerType::Gun);
    const std::vector<Icon> icons = {
        {"gold", gun._coinObj.Get()},
        {"energy", gun._energyObj.Get()},
        {"gems (repair)", panels->repair->_gemBtn->transform().Find("Gem")
                              ? &panels->repair->_gemBtn->transform().Find("Gem")->gameObject()
                              : nullptr},
        {"gems (crate)", panels->airdrop->_getGemBtn->transform().Find("Gem")
                             ? &panels->airdrop->_getGemBtn->transform().Find("Gem")->gameObject()
                             : nullptr},
    };
    // Gives null for a missing badge, a missing icon or an icon without an image, so a broken
    // lookup fails the assertion below with the name of the currency instead of crashing.
    const auto image = [](const Icon& i) {
        const engine::Transform* icon = i.badge ? i.badge->transform().Find("Icon") : nullptr;
        return icon ? icon->gameObject().GetComponent<engine::Image>() : nullptr;
    };
    for (const Icon& i : icons) ASSERT_NE(image(i), nullptr) << i.what;
    // Sums the differences of red, green and blue and ignores alpha. Two greys 0.1 apart in each
    // channel differ by 0.3 and count as alike; pure red and pure green differ by 2.
    const auto distance = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // Compares the first three icons pairwise. The fourth is a gem as well and is left out, since
    // it has to equal the third.
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = a + 1; b < 3; ++b)
            EXPECT_GT(distance(image(icons[a])->color(), image(icons[b])->color()), 0.5f)
                << icons[a].what << " and " << icons[b].what << " look alike";
    EXPECT_EQ(image(icons[2])->color(), image(icons[3])->color())
        << "gems look the same everywhere";
    EXPECT_LT(image(icons[2])->cornerRadius(), image(icons[1])->cornerRadius())
        << "gems are squares, gold and energy coins";
}

TEST_F(PanelsTest, WithTheDoorGoneTheComputerPanelNamesARequirementOnlyWhenThereIsOne) {
    Start();
    Wallet(1000, 0);
    engine::GameObject::Destroy(&door(0).gameObject());
    // The door's handle reads null once this frame has run.
    Step(kFrame);
    ASSERT_EQ(room(0).door.Get(), nullptr);
    struct Case {
        int level;  // the computer's; the next level's requirement follows
        bool named;
    };
    // From level 0 the next computer level asks for nothing of the door; from level 1 it asks for
    // door level 2.
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.level);
        computer().level = c.level;
        StaticBus<game::EventComputerUpgrade>::Post(game::EventComputerUpgrade(&computer()));
        Step(kFrame);
        ComputerUI& price = *computerPanel()._computerUIPrice.Get();
        ASSERT_TRUE(computerPanel().isOpen());
        EXPECT_EQ(Shown(price._requireTxt), c.named);
        if (c.named) {
            EXPECT_EQ(TextOf(price._requireTxt), "Require door level 2");
        }
        EXPECT_FALSE(Pressable(price._upgradeBtn)) << "no door: held back either way";
        // Closed between rounds, so that the second case opens the panel anew with its own level.
        StaticBus<game::EventUpgradeClose>::Post();
        Step(kFrame);
    }
}

TEST_F(PanelsTest, DoorLessonMovesOnToTheComputerAfterAnUpgrade) {
    // The fixture's constructor marks the tutorial as done, so this must undo it before the night
    // starts.
    SetTutorialDone(false);
    Start();
    tutorial().state_ = TutorialState::DoorUpgrade;
    Wallet(1000, 0);
    StaticBus<game::EventDoorUpgrade>::Post(game::EventDoorUpgrade(&door(0)));
    Step(kFrame);
    EXPECT_TRUE(Shown(doorPanel()._doorUIPrice->_handTut)) << "the paying offer points the way";
    EXPECT_FALSE(Shown(doorPanel()._doorUIReward->_handTut));
    // Drops what was recorded while the panel opened, leaving just the calls the upgrade makes.
    tutorialCalls.clear();
    Tap(*doorPanel()._doorUIPrice->_upgradeBtn.Get());
    EXPECT_EQ(tutorial().state(), TutorialState::ComputerUpgrade);
    // The order is part of the check: the closing panel reports first, then the lesson moves on,
    // then its hint is shown. The 3 is the numeric value of ComputerUpgrade.
    EXPECT_EQ(tutorialCalls, (std::vector<std::string>{"CheckTutorial", "SetState(3)",
                                                       "ShowTutComputerUpgrade(true)"}));
}

TEST_F(PanelsTest, EveryPanelClosesOnUpgradeCloseAndOnItsCloseButton) {
    Start();
    // An occupied cell 1 makes a tap there open the device panel, while the empty cell 0 opens the
    // build panel.
    Built(1, TowerType::Gun);
    // The steps are stored as functions so that one loop can open, query and close panels of
    // different types; the button is looked up at the moment of the tap.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
        std::function<engine::Button*()> close;
    };
    const std::vector<Case> cases = {
        {"build", [&] { TapCell(0); }, [&] { return build().isOpen(); },
         [&] { return build()._closeBtn.Get(); }},
        {"device", [&] { TapCell(1); }, [&] { return device().isOpen(); },
         [&] { return device()._closeBtn.Get(); }},
        {"door", [&] { StaticBus<game::EventDoorUpgrade>::Post(game::EventDoorUpgrade(&door(0))); },
         [&] { return doorPanel().isOpen(); }, [&] { return doorPanel()._closeBtn.Get(); }},
        {"computer",
         [&] {
             StaticBus<game::EventComputerUpgrade>::Post(game::EventComputerUpgrade(&computer()));
         },
         [&] { return computerPanel().isOpen(); }, [&] { return computerPanel()._closeBtn.Get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        Step(kFrame);
        ASSERT_TRUE(c.isOpen());
        tutorialCalls.clear();
        StaticBus<game::EventUpgradeClose>::Post();
        // No frame is stepped here: the event has to close the panel before Post returns.
        EXPECT_FALSE(c.isOpen());
        // The other panels are closed when the event is posted. If one of them reacted as well, a
        // second CheckTutorial would appear.
        EXPECT_EQ(tutorialCalls, std::vector<std::string>{"CheckTutorial"})
            << "only the open panel closes";

        // Opening again also shows that closing by event leaves the panel usable.
        c.open();
        Step(kFrame);
        ASSERT_TRUE(c.isOpen());
        Tap(*c.close());
        EXPECT_FALSE(c.isOpen());
    }
}

/// The player's door breaks with bosses about: the repair offer pauses the night.
class RepairOfferTest : public PanelsTest {
protected:
    void Break() {
        // The marks are set by hand so that a test can see whether the way the offer ends clears
        // them.
        for (const auto& boss : gameplay->bosses) boss->isDestroyDoor = true;
        door(0).OnHit(door(0).hpMax + 1.0f);
        Step(kFrame);
    }
    // With no bosses this would return false and prove nothing, hence the assertion on the boss
    // list in the first test.
    bool BossesMarked() const {
        for (const auto& boss : gameplay->bosses)
            if (boss->isDestroyDoor) return true;
        return false;
    }
};

TEST_F(RepairOfferTest, BrokenDoorPausesTheNightAndGemsRepairIt) {
    Start();
    ASSERT_FALSE(gameplay->bosses.empty());
    // Opens another panel beforehand, so that there is one for the offer to close.
    TapCell(0);
    ASSERT_TRUE(build().isOpen());
    Break();
    EXPECT_TRUE(repair().isOpen());
    EXPECT_FALSE(build().isOpen()) << "every other panel closes";
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    const double paused = engine.time().time();
    // A second of frames goes by with the scale at 0. Exact equality is right, because nothing may
    // be added to the scaled time.
    Step(1.0);
    EXPECT_EQ(engine.time().time(), paused) << "no scaled time passes while the offer is open";

    // The repair costs 30 gems, so 29 is one short. The attempt must leave the gems, the offer and
    // the pause as they were.
    DataResource::gem().SetValue(29);
    Tap(*repair()._gemBtn.Get());
    EXPECT_TRUE(Noticed("宝石不足"));
    EXPECT_TRUE(repair().isOpen());
    EXPECT_EQ(DataResource::gem().value(), 29);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);

    Tap(*repair()._rewardBtn->button());  // no advert is ready
    EXPECT_TRUE(Noticed(GameHelper::kNoticeTryLater));
    EXPECT_TRUE(repair().isOpen());

    DataResource::gem().SetValue(40);
    // Taps work although the scaled clock stands still. 40 gems leave 10, and the clock runs
    // again.
    Tap(*repair()._gemBtn.Get());
    EXPECT_FALSE(repair().isOpen());
    EXPECT_EQ(DataResource::gem().value(), 10);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    ASSERT_NE(room(0).door.Get(), nullptr);
    // The repair also raises the door from level 0 to 1, so the full health compared next is that
    // of the new level.
    EXPECT_EQ(door(0).level, 1);
    EXPECT_EQ(door(0).hpCurrent, door(0).hpMax) << "raised and refilled";
    EXPECT_FALSE(door(0).isDead);
    EXPECT_TRUE(door(0).protect);
    EXPECT_FALSE(BossesMarked());
    // Steps to 9.9 s and then to 10.1 s, one on each side of the shield's end. This depends on the
    // time scale being back at 1.
    Step(9.9);
    EXPECT_TRUE(door(0).protect);
    Step(0.2);
    EXPECT_FALSE(door(0).protect) << "shielded for 10 s";
}

TEST_F(RepairOfferTest, ClosingTheOfferDestroysTheDoorAndResumes) {
    Start();
    Break();
    ASSERT_TRUE(repair().isOpen());
    Tap(*repair()._closeBtn.Get());
    EXPECT_FALSE(repair().isOpen());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    // Unlike the gem repair, declining loses the door and takes the player out of the room. The
    // bosses' marks are cleared in both cases.
    EXPECT_EQ(room(0).door.Get(), nullptr);
    EXPECT_EQ(player().room.Get(), nullptr) << "the player is exposed";
    EXPECT_FALSE(BossesMarked());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(PanelsTest, RewardedButtonReportsItsSpotAndFalseWhileNoAdvertIsReady) {
    EXPECT_EQ(ToLabel(RewardPlacement::Gameplay_Button_Upgrade_Door),
              "gameplay_button_upgrade_door");
    EXPECT_EQ(ToLabel(RewardPlacement::Gameplay_Button_Repair_Door), "gameplay_button_repair_door");
    EXPECT_NE(static_cast<int>(RewardPlacement::Gameplay_Button_Repair_Door),
              static_cast<int>(RewardPlacement::Gameplay_Button_Upgrade_Computer))
        << "the repair spot is told apart from the computer panel";

    Start();
    // The reward component is tried on a plain button outside the panels, so the outcome comes
    // from it and not from a panel's reaction.
    engine::GameObject& object = engine::UIFactory::CreateButton(
        *canvas, "Ad", "AD", {0, 0}, {200, 100}, engine::Color::White());
    UIButtonAdReward& button = object.AddComponent<UIButtonAdReward>();
    std::vector<bool> outcomes;
    button.eventReward.AddListener([&](bool rewarded) { outcomes.push_back(rewarded); });
    Tap(*object.GetComponent<engine::Button>());
    // Comparing the whole vector checks two things: the listener was called exactly once, and with
    // false.
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "at once, with false";
    EXPECT_TRUE(Noticed(GameHelper::kNoticeTryLater));
}

TEST_F(PanelsTest, UpgradeMarkerFollowsItsDeviceAndFadesIn) {
    Start();
    Tower& gun = Built(0, TowerType::Gun);
    // The marker is a child of the gun's object, and its visibility is checked against that gun's
    // hint.
    engine::GameObject& hint = engine::GameObject::Create("Marker", &gun.gameObject());
    NotifiUpgrade& marker = NotifiUpgrade::Attach(hint);
    Step(kFrame);
    auto alpha = [&] { return marker._arrow->alpha(); };
    // With an empty wallet the gun's next level cannot be paid, so there is nothing to hint at.
    EXPECT_FALSE(gun.hintShown());
    EXPECT_FALSE(marker.shown());
    EXPECT_EQ(alpha(), 0.0f);

    Wallet(1000, 0);  // the next level is affordable, and the generator it needs stands
    // The generator is raised to index 1, shown as level 2, which the gun's second level demands.
    // Gold alone would not bring up the hint.
    Built(1, TowerType::EnergyGenerator, 1);
    Step(kFrame);
    ASSERT_TRUE(gun.hintShown());
    EXPECT_TRUE(marker.shown());
    Step(0.2);
    EXPECT_EQ(alpha(), 0.0f) << "waits 0.25 s";
    // Together with the 0.2 s before, this passes the 0.75 s that the wait and the fade take.
    Step(0.6);
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "then fades in over 0.5 s";
    EXPECT_FLOAT_EQ(marker._cell->alpha(), 1.0f);

    Wallet(0, 0);
    Step(kFrame);
    EXPECT_FALSE(marker.shown());
    // Hiding has no fade: a single frame after the gold is gone the arrow is fully transparent
    // again.
    EXPECT_EQ(alpha(), 0.0f);
}

}  // namespace
}  // namespace game::test
