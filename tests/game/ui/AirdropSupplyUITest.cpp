/*
 * Drives the supply crate's panel from the crate's event to the collected reward. An opened crate
 * shows an offer; a free tap, gems or an advert's answer turns it into a reward, and collecting,
 * or another panel's closing event, pays that into the player's wallet. The fixture sets the saved
 * tutorial flags before the scene starts, then swaps in hooks that record the tutorial calls. The
 * tests share that path and differ in the flags, the wallet and the room's guns; the reward split
 * is also checked directly, without a scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/input/InputSystem.h"
#include "game/data/DataResource.h"
#include "game/level/AirdropSupply.h"
#include "game/level/GameHelper.h"
#include "game/ui/AirdropSupplyUI.h"
#include "game/ui/DoorUpgrade.h"
#include "game/ui/UIButtonAdReward.h"

namespace game::test {
namespace {

using framework::StaticBus;
using Open = game::EventAirdropSupplyOpen;
using UI = AirdropSupplyUI;

/// Also records the hand shown on the door (the supply lesson's hand-over).
class CrateTutorialHooks : public PanelTutorialHooks {
public:
    // The base and this class write to the same list, so their entries stand in the order of the
    // calls. The hooks hold a reference, so the list must outlive them.
    explicit CrateTutorialHooks(std::vector<std::string>& calls)
        : PanelTutorialHooks(calls), calls_(calls) {}
    void ShowTutDoorUpgrade(bool show) override {
        calls_.push_back(show ? "ShowTutDoorUpgrade(true)" : "ShowTutDoorUpgrade(false)");
    }

private:
    std::vector<std::string>& calls_;
};

/// The supply panel with the level's other panels, the player seated in room 0 with an empty
/// wallet; a crate is opened by posting its event as a tap on it does.
class AirdropSupplyUITest : public PanelFixture {
protected:
    // The flags are written before Start so that the scene begins with them. The airdrop flag
    // starts out false in both modes, which lets a test see whether collecting has set it.
    void Begin(bool tutorialDone) {
        SetTutorialDone(tutorialDone);
        DataTutorial::SetCompleteTutAirdrop(false);
        Start();
        gameplay->SetTutorialHooks(std::make_unique<CrateTutorialHooks>(tutorialCalls));
    }
    UI& ui() { return *panels->airdrop.Get(); }
    // Posts the event, then runs one frame so that checks see the panel after its update.
    void OpenCrate(bool firstOpen) {
        StaticBus<Open>::Post(Open(firstOpen));
        Step(kFrame);
    }
    bool Noticed(const std::string& text) { return log.Contains("Notice: " + text); }
    // False for an empty handle, and also for an object that is active itself but sits under a
    // hidden parent.
    template <typename C>
    static bool Shown(const engine::Handle<C>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    static bool Shown(const engine::Handle<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    }
    // A second shown item turns the result into -2, and it stays there: with items 0 and 2 shown,
    // the value goes -1, 0, -2. A check against a reward id therefore also proves that no other
    // item is visible.
    int ShownItem() {
        int shown = -1;
        for (size_t i = 0; i < ui().items.size(); ++i)
            if (Shown(ui().items[i])) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;  // -1: none, -2: more than one
    }
    /// Buys a later crate with gems and collects it; returns the reward id drawn.
    int BuyAndCollect() {
        // The wallet is set to exactly one crate's price, so each call can buy once whatever the
        // previous one left. The handlers are called directly and no frame runs here; a caller
        // that needs a frame must step it.
        DataResource::gem().SetValue(UI::kGemPrice);
        StaticBus<Open>::Post(Open(false));
        ui().BtnGem_Onclick();
        const int id = ui().idItem();
        EXPECT_EQ(ShownItem(), id);
        ui().BtnGet_OnClick();
        return id;
    }
};

// One night's setup and its expected results: tutorialDone goes to Begin, and the other fields
// after the name are what the test compares with.
struct FirstCrate {
    const char* name;
    bool tutorialDone;
    bool hand;
    int reward;
    int gold;
    int energy;
    std::vector<std::string> calls;
};

class FirstCrateTest : public AirdropSupplyUITest,
                       public ::testing::WithParamInterface<FirstCrate> {};

TEST_P(FirstCrateTest, IsFreeAndTheFirstLessonsOneHandsOverToTheDoor) {
    const FirstCrate& c = GetParam();
    Begin(c.tutorialDone);
    OpenCrate(true);
    ASSERT_TRUE(ui().offerShown());
    EXPECT_FALSE(ui().rewardShown());
    EXPECT_TRUE(Shown(ui()._getFreeBtn));
    EXPECT_FALSE(Shown(ui()._getGemBtn));
    EXPECT_FALSE(Shown(ui()._getRewardBtn));
    EXPECT_EQ(Shown(ui()._handTut), c.hand);
    EXPECT_EQ(Shown(ui()._closeBtn), !c.hand) << "the lesson cannot be closed away";

    Tap(*ui()._getFreeBtn.Get());
    EXPECT_FALSE(ui().offerShown());
    ASSERT_TRUE(ui().rewardShown());
    EXPECT_EQ(ui().idItem(), c.reward);
    EXPECT_EQ(ShownItem(), c.reward);
    EXPECT_EQ(player().gold, 0) << "granted only on collect";

    Tap(*ui()._getBtn.Get());
    EXPECT_FALSE(ui().isOpen());
    EXPECT_EQ(player().gold, c.gold);
    EXPECT_EQ(player().energy, c.energy);
    EXPECT_EQ(tutorialCalls, c.calls);
    // Begin set this flag to false. It must become true on the first night and stay false on the
    // later one, where the crate is no lesson.
    EXPECT_EQ(DataTutorial::completeTutAirdrop(), !c.tutorialDone);
    if (!c.tutorialDone) {
        EXPECT_EQ(tutorial().state(), TutorialState::DoorUpgrade);
    }

    // The panel is already closed, so the handler is called directly instead of tapping its
    // button.
    ui().BtnGet_OnClick();
    EXPECT_EQ(player().gold, c.gold) << "collected once";
}

INSTANTIATE_TEST_SUITE_P(
    Nights, FirstCrateTest,
    ::testing::Values(FirstCrate{"LaterNight", true, false, UI::kGold, 200, 0, {}},
                      FirstCrate{"FirstNight",
                                 false,
                                 true,
                                 UI::kTutorialPack,
                                 2000,
                                 128,
                                 {"SetState(2)", "ShowTutDoorUpgrade(true)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirdropSupplyUITest, BackKeyIsTheOffersCloseAndTheRewardsCollect) {
    auto back = [this] {
        engine.GetSystem<engine::InputSystem>()->PushKeyPress(engine::kBackKey);
        // The key press is only pushed to the input system; the frames let it be read and the
        // panel react to it.
        Step(3 * kFrame);
    };
    // The lessons' crate hides its close button: the back key cannot close it away either.
    Begin(false);
    OpenCrate(true);
    back();
    ASSERT_TRUE(ui().offerShown());
    Tap(*ui()._getFreeBtn.Get());
    ASSERT_TRUE(ui().rewardShown());
    back();
    EXPECT_FALSE(ui().isOpen());
    EXPECT_EQ(player().gold, UI::kTutorialGold) << "the reward was collected";

    // A later crate's offer closes on the back key, as on its close button.
    OpenCrate(false);
    ASSERT_TRUE(ui().offerShown());
    back();
    EXPECT_FALSE(ui().isOpen());
}

TEST_F(AirdropSupplyUITest, LaterCratesCostFifteenGemsOrAnAdvert) {
    struct Case {
        int gems;
        bool opened;
        int gemsLeft;
    };
    Begin(false);  // the lesson's hand belongs to the first crate only
    // Around the price of 15: exactly enough leaves 0, one short leaves the 14 untouched, and 40
    // leaves 25. A refused purchase must keep the offer open and show the notice.
    for (const Case& c :
         {Case{15, true, 0}, Case{14, false, 14}, Case{0, false, 0}, Case{40, true, 25}}) {
        SCOPED_TRACE(c.gems);
        // Without this, the notice from the case with 14 gems would still be found in the case
        // with 40.
        log.Clear();
        OpenCrate(false);
        EXPECT_FALSE(Shown(ui()._getFreeBtn));
        EXPECT_TRUE(Shown(ui()._getGemBtn));
        EXPECT_TRUE(Shown(ui()._getRewardBtn));
        EXPECT_TRUE(Shown(ui()._closeBtn));
        EXPECT_FALSE(Shown(ui()._handTut));
        DataResource::gem().SetValue(c.gems);
        Tap(*ui()._getGemBtn.Get());
        EXPECT_EQ(DataResource::gem().value(), c.gemsLeft);
        EXPECT_EQ(ui().rewardShown(), c.opened);
        EXPECT_EQ(ui().offerShown(), !c.opened);
        EXPECT_EQ(Noticed(UI::kNotEnoughGems), !c.opened);
        // Calling both handlers ends the case whichever part is showing: a reward is collected, an
        // open offer is closed. The next crate then starts from a closed panel.
        ui().BtnGet_OnClick();
        ui().BtnClose_OnClick();
    }

    // The advert: none is ready here, so the player is told to try later and the offer stays.
    EXPECT_EQ(ui()._getRewardBtn->_placement,
              RewardPlacement::Gameplay_Button_AirdropSupply_Reward);
    OpenCrate(false);
    Tap(*ui()._getRewardBtn->button());
    EXPECT_TRUE(Noticed(GameHelper::kNoticeTryLater));
    EXPECT_TRUE(ui().offerShown());
    // The advert's answer is passed in by hand, as no advert can play here: first a failure, then
    // a success, then a repeated success while the reward is already showing.
    ui().OnReward(false);
    EXPECT_TRUE(ui().offerShown()) << "a failed advert leaves the offer open";
    ui().OnReward(true);
    EXPECT_TRUE(ui().rewardShown());
    ui().OnReward(true);
    EXPECT_TRUE(ui().rewardShown()) << "a late second answer draws nothing new";
}

// A room's state before the draws; gunSeen tells whether a gun must turn up among them.
struct GunCase {
    const char* name;
    int gunsBuilt;
    bool room;
    bool gunSeen;
    int extraGuns = 0;  // the WeaponMaximumNumber skill's value, 0: not learnt
};

class GunOfferTest : public AirdropSupplyUITest, public ::testing::WithParamInterface<GunCase> {
protected:
    // At 9 guns in a hundred, 300 draws give about 27 while guns are offered, far more than the
    // three needed to fill an empty room.
    static constexpr int kDraws = 300;
    static constexpr int kLimit = 3;  // the panel content's guns a room
};

TEST_P(GunOfferTest, TheGunIsNeverOfferedAtTheGunLimitOrWithoutARoom) {
    const GunCase& c = GetParam();
    Begin(true);
    if (c.extraGuns > 0)
        GameManager::instance()->skillTreeConfigs = {
            {SkillTreeType::WeaponMaximumNumber, "", c.extraGuns, ""}};
    // The skill's value is added to the content's limit: 3 + 2 = 5.
    const int limit = kLimit + c.extraGuns;
    for (int i = 0; i < c.gunsBuilt; ++i) Built(static_cast<size_t>(5 + i), TowerType::Gun);
    // Only the player's link to the room is cut; room(0) still exists, so its guns can be counted
    // in the case without a room too.
    if (!c.room) player().room = nullptr;
    std::map<int, int> drawn;
    for (int i = 0; i < kDraws; ++i) {
        // Counted before the draw, since the rule concerns the moment of the offer: a gun drawn
        // with the room already at its limit fails the test, while the one that reaches the limit
        // is fine.
        const int gunsBefore = room(0).AmountTower(TowerType::Gun);
        const int id = BuyAndCollect();
        ++drawn[id];
        if (id == UI::kGun) {
            ASSERT_LT(gunsBefore, limit) << "draw " << i;
            Step(kFrame);  // the new gun starts
            EXPECT_EQ(room(0).AmountTower(TowerType::Gun), gunsBefore + 1);
        }
    }
    // This must come before the lookups below: drawn[UI::kGun] inserts a zero entry when the key
    // is missing, and count would then report a gun that was never drawn.
    EXPECT_EQ(drawn.count(UI::kGun) > 0, c.gunSeen);
    EXPECT_GT(drawn[UI::kEnergy], 0);
    EXPECT_GT(drawn[UI::kGold], drawn[UI::kEnergy] + drawn[UI::kGun]) << "gold is the usual";
    EXPECT_EQ(drawn.count(UI::kTutorialPack), 0u);
    // The wallet began empty, so the totals must be the number of draws of each kind times its
    // amount. A reward paid twice or lost would show here.
    EXPECT_EQ(player().gold, UI::kGoldAmount * drawn[UI::kGold]);
    EXPECT_EQ(player().energy, UI::kEnergyAmount * drawn[UI::kEnergy]);
    EXPECT_LE(room(0).AmountTower(TowerType::Gun), limit);
    if (c.gunSeen) {
        EXPECT_EQ(room(0).AmountTower(TowerType::Gun), limit) << "crates fill the room's guns";
    }
}

// Guns against the limit: 0 of 3, 3 of 3, no room, 3 of 5 and 5 of 5. The two cases with the skill
// show that the raised limit both opens the offer again and closes it again.
INSTANTIATE_TEST_SUITE_P(
    Rooms, GunOfferTest,
    ::testing::Values(GunCase{"BelowTheLimit", 0, true, true},
                      GunCase{"AtTheLimit", 3, true, false}, GunCase{"NoRoom", 0, false, false},
                      GunCase{"AtTheLimitWithTheSkillThatRaisesIt", 3, true, true, 2},
                      GunCase{"AtTheRaisedLimit", 5, true, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AirdropSupplyRewardTest, ALaterCratesDrawSplitsEightyOneTenAndNine) {
    struct Case {
        int r;
        bool gunOffered;
        int reward;
    };
    // The values sit on both sides of each border. With the gun offered, 0 to 80 is gold, 81 to 90
    // energy and 91 to 99 a gun; without it the gun's share goes to energy, so 91 and 99 give
    // energy and gold's share stays the same.
    const Case cases[] = {
        {0, true, UI::kGold},     {80, true, UI::kGold},    {81, true, UI::kEnergy},
        {90, true, UI::kEnergy},  {91, true, UI::kGun},     {99, true, UI::kGun},
        {80, false, UI::kGold},   {81, false, UI::kEnergy}, {91, false, UI::kEnergy},
        {99, false, UI::kEnergy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << (c.gunOffered ? " gun" : " no gun"));
        EXPECT_EQ(UI::RewardForDraw(c.r, c.gunOffered), c.reward);
    }
    // Over every draw: 81 gold, 10 energy and 9 guns in a hundred.
    std::map<int, int> split;
    for (int r = 0; r < 100; ++r) ++split[UI::RewardForDraw(r, true)];
    // Comparing whole maps also proves that no other reward id, such as the tutorial pack, comes
    // out of a draw.
    EXPECT_EQ(split, (std::map<int, int>{{UI::kGold, 81}, {UI::kEnergy, 10}, {UI::kGun, 9}}));
}

TEST_F(AirdropSupplyUITest, OpeningClosesTheOtherPanelsAndTheirClosingGrantsAShownReward) {
    Begin(true);
    StaticBus<game::EventDoorUpgrade>::Post(game::EventDoorUpgrade(&door(0)));
    Step(kFrame);
    ASSERT_TRUE(panels->door->isOpen());
    // Created after the door panel has opened, so it counts just the closing event that the
    // crate's opening posts.
    EventCounter<game::EventUpgradeClose> closes;
    OpenCrate(false);
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(panels->door->isOpen());
    EXPECT_TRUE(ui().offerShown()) << "its own closing came before it opened";

    StaticBus<game::EventUpgradeClose>::Post();
    EXPECT_FALSE(ui().isOpen()) << "another panel closes the offer";

    DataResource::gem().SetValue(UI::kGemPrice);
    OpenCrate(false);
    Tap(*ui()._getGemBtn.Get());
    ASSERT_TRUE(ui().rewardShown());
    const int id = ui().idItem();
    // The same event that dropped the offer above must collect here, because the reward has
    // already been paid for.
    StaticBus<game::EventUpgradeClose>::Post();
    Step(kFrame);
    EXPECT_FALSE(ui().isOpen());
    // The paid reward is not lost.
    const int guns = room(0).AmountTower(TowerType::Gun);
    // Exactly one of the three may differ from zero, the one matching the drawn id: a gold draw
    // gives the gold amount, 0 energy and 0 guns.
    EXPECT_EQ(
        std::vector<int>({player().gold, player().energy, guns}),
        std::vector<int>({id == UI::kGold ? UI::kGoldAmount : 0,
                          id == UI::kEnergy ? UI::kEnergyAmount : 0, id == UI::kGun ? 1 : 0}));
}

TEST_F(AirdropSupplyUITest, TheLessonsOfferClosedByAnotherPanelBringsItsCrateBack) {
    // The lessons wait on the first crate, and its offer has no close button: a broken door's
    // repair offer closing it must not leave the night with nothing to tap.
    Begin(false);
    AirdropSupply& crate = AirdropSupply::Create({0.0f, 10.0f});
    // The crate is made by hand and linked to gameplay before it is spawned, so that the scene and
    // this test share the same one.
    gameplay->airdropSupply = &crate;
    Step(kFrame);
    crate.SpawnAirdropSupply();
    crate.ResetAirdropSupply();  // tapped
    OpenCrate(true);
    ASSERT_TRUE(ui().offerShown());

    StaticBus<game::EventUpgradeClose>::Post();
    EXPECT_FALSE(ui().isOpen());
    EXPECT_TRUE(crate.isSpawn()) << "the crate is out again";
    EXPECT_EQ(crate.countFall(), 1) << "and it is still the night's first, free crate";

    // Later nights' offers just close.
    SetTutorialDone(true);
    // The crate had come back, so it is taken away once more; with the tutorial done, closing the
    // offer must leave it away.
    crate.ResetAirdropSupply();
    OpenCrate(true);
    StaticBus<game::EventUpgradeClose>::Post();
    EXPECT_FALSE(crate.isSpawn());
}

}  // namespace
}  // namespace game::test
