// Boosters on a small hand-built night: the list's lookups, each booster's effect and time,
// the stock taken once per use, refusals, the bar's buttons with their cooldowns, the shop
// entry, and the autoplayer's use of them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "framework/pool/PoolManager.h"
#include "game/data/DataBooster.h"
#include "game/data/DataResource.h"
#include "game/data/DataTestSupport.h"
#include "game/devices/BoosterButton.h"
#include "game/devices/BoosterGameplay.h"
#include "game/devices/BoosterManager.h"
#include "game/devices/BoosterUI.h"
#include "game/devices/LightningStrike.h"
#include "game/level/AutoPlayer.h"
#include "game/level/Boss.h"
#include "game/level/TowerGun.h"

namespace game::test {
namespace {

using engine::GameObject;

// The tests derive their waits from these two values. The active time is shorter than the
// cooldown, so an effect has ended well before its button is ready again.
constexpr int kTimeActive = 3;
constexpr int kCoolDown = 10;

/// Every booster lasting 3 s (3 strikes) and cooling down for 10 s, 30 gems each.
std::vector<BoosterConfig> SmallBoosters() {
    // The kinds are filled in by casting the index, so the list holds one entry for each value
    // from 0 up to kBoosterTypeCount.
    std::vector<BoosterConfig> list;
    for (int i = 0; i < kBoosterTypeCount; ++i)
        list.push_back(
            {static_cast<BoosterType>(i), "icons/x.png", "B", "text", 30, kTimeActive, kCoolDown});
    return list;
}

// The type must be a real booster kind: Stock returns a null pointer for an unknown one, and the
// result is dereferenced here unchecked.
void SetStock(BoosterType type, int amount) {
    BoosterManager::Stock(type)->SetValue(amount);
}

class BoosterTest : public LevelFixture {
protected:
    // The list lives in the shared manager instance, so it is set before each test body runs. A
    // test that needs other entries overwrites it there.
    BoosterTest() { BoosterManager::instance()->boosters = SmallBoosters(); }

    /// The small night with two bosses, the player working in room 0, ready to play.
    void Night(int bots = 0) {
        SetTutorialDone(true);
        LevelContent content = SmallContent(3, bots, {"a", "b"});
        // Without regeneration a door's hit points change by hits alone, so they can be compared
        // exactly before and after one.
        for (DoorConfig& door : content.doorConfigs) door.hpRegen = 0.0f;
        StartNight(std::move(content));
        // A failed ASSERT returns from this helper only; the calling test goes on, with the player
        // not seated.
        ASSERT_EQ(gameplay->state, GameState::Readdy);
        Seat(player(), room(0));
    }
    /// Enters play: the bosses set off after the player.
    void Play() {
        // The extra frame lets the bosses update once after play begins, before a test looks at
        // their states.
        gameplay->OnPlay();
        Step(kFrame);
    }
    // The index is checked by at(), which throws when it is out of range, but the handle must
    // still refer to a living boss.
    Boss& boss(size_t i) { return *gameplay->bosses.at(i).Get(); }
    static BoosterUse Use(BoosterType type) { return BoosterManager::instance()->Use(type); }

    /// Steps single frames until `done` holds; false if it did not within `seconds`.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // The condition is checked before each frame and once more after the last, so a change
        // made by the final step still counts.
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (done()) return true;
            engine.StepFrames(1, kFrame);
        }
        return done();
    }
};

// --- The list ---------------------------------------------------------------------------------

TEST_F(BoosterTest, KindsMissingFromTheListCoolDownTwentySecondsAndLastNothing) {
    BoosterManager& manager = *BoosterManager::instance();
    // The same kind is entered twice with different times, so the lookups show which entry wins.
    // Lightning is left out to exercise the fallback values.
    manager.boosters = {{BoosterType::FreezeAllBoss, "", "", "", 30, 3, 12},
                        {BoosterType::FreezeAllBoss, "", "", "", 30, 9, 99}};
    EXPECT_EQ(manager.GetCooldownBooster(BoosterType::FreezeAllBoss), 12) << "the first entry";
    EXPECT_EQ(manager.GetTimeActiveBooster(BoosterType::FreezeAllBoss), 3);
    EXPECT_EQ(manager.GetCooldownBooster(BoosterType::Lightning), 20);
    EXPECT_EQ(manager.GetTimeActiveBooster(BoosterType::Lightning), 0);

    SetStock(BoosterType::Lightning, 4);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::Lightning), 4);
    // Numbers outside the enum are tolerated by the lookups: the amount reads 0 and the stock
    // pointer is null.
    EXPECT_EQ(BoosterManager::GetAmountBooster(static_cast<BoosterType>(7)), 0);
    EXPECT_EQ(BoosterManager::Stock(static_cast<BoosterType>(-1)), nullptr);
}

TEST_F(BoosterTest, TheAuthoredListSkipsBadEntriesNamingTheField) {
    // The first three entries each break one field: an unknown type, a negative price and an icon
    // that is a number. Only the fourth, at index 3, is complete enough to be kept, and it moves
    // to index 0 of the result.
    const nlohmann::json doc = {
        {"version", 1},
        {"boosters",
         {{{"type", "Freeze"}},
          {{"type", "Lightning"}, {"price", -5}},
          {{"type", "ProtectDoor"}, {"icon", 3}},
          {{"type", "DoubleDamage"}, {"price", 25}, {"timeActive", 8}, {"coolDown", 40}}}}};
    const auto list = BoosterManager::FromJson(doc, "boosters.json");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].type, BoosterType::DoubleDamage);
    EXPECT_EQ((*list)[0].price, 25);
    EXPECT_EQ((*list)[0].timeActive, 8);
    EXPECT_EQ((*list)[0].coolDown, 40);
    EXPECT_TRUE(log.Contains("boosters.json: boosters[0].type: not a booster kind"));
    EXPECT_TRUE(log.Contains("boosters[1].price"));
    EXPECT_TRUE(log.Contains("boosters[2].icon"));
    // An unsupported version rejects the whole document, unlike a bad entry, which is merely
    // skipped. The result is then an empty optional and not an empty list.
    EXPECT_FALSE(BoosterManager::FromJson({{"version", 2}, {"boosters", nlohmann::json::array()}},
                                          "boosters.json"));

    // The shipped list holds each booster once.
    BoosterManager& manager = *BoosterManager::instance();
    // Clearing the small test list first ensures that the entries checked below come from Load.
    manager.boosters.clear();
    ASSERT_TRUE(manager.Load(engine::Resources(ROOMSIEGE_ASSETS_DIR)));
    ASSERT_EQ(manager.boosters.size(), 4u);
    for (int i = 0; i < kBoosterTypeCount; ++i)
        EXPECT_EQ(manager.boosters[static_cast<size_t>(i)].type, static_cast<BoosterType>(i));
}

// --- Using a booster --------------------------------------------------------------------------

TEST_F(BoosterTest, AUseOutsidePlayOrWithoutStockDoesNothing) {
    Night();
    // Each kind has a unit in stock, so the refusals that follow can only come from the game
    // state.
    for (int i = 0; i < kBoosterTypeCount; ++i) SetStock(static_cast<BoosterType>(i), 1);
    for (int i = 0; i < kBoosterTypeCount; ++i)
        EXPECT_EQ(Use(static_cast<BoosterType>(i)), BoosterUse::NotInPlay) << i;
    Play();
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        const auto type = static_cast<BoosterType>(i);
        SetStock(type, 0);
        // The log is cleared for each kind, otherwise the notice from the previous one would
        // satisfy the check.
        log.Clear();
        EXPECT_EQ(Use(type), BoosterUse::NoStock) << ToString(type);
        EXPECT_EQ(BoosterManager::GetAmountBooster(type), 0);
        EXPECT_TRUE(log.Contains(BoosterManager::kNoStockNotice)) << "the notice says why";
    }
    for (size_t b = 0; b < gameplay->bosses.size(); ++b)
        EXPECT_NE(boss(b).state, BossState::Stun) << "no freeze without stock";
    EXPECT_FALSE(door(0).protect);
}

TEST_F(BoosterTest, FreezeStunsEveryBossForItsTimeTwiceAsLongInOmari) {
    Night();
    Play();
    SetStock(BoosterType::FreezeAllBoss, 5);
    struct Case {
        const char* skin;
        double seconds;
    };
    for (const Case c : {Case{"Alpha", 3.0}, Case{"Omari", 6.0}}) {
        SCOPED_TRACE(c.skin);
        Wear(player(), c.skin);
        const int before = BoosterManager::GetAmountBooster(BoosterType::FreezeAllBoss);
        log.Clear();
        ASSERT_EQ(Use(BoosterType::FreezeAllBoss), BoosterUse::Used);
        EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::FreezeAllBoss), before - 1);
        EXPECT_EQ(log.Count("FreezeAllBoss"), 1);
        // Stops 0.1 s short of the expected end, at 2.9 s or 5.9 s, and the next step goes 0.1 s
        // beyond it. Both sides together bound the duration, and the bosses are free again before
        // the next case.
        Step(c.seconds - 0.1);
        for (size_t b = 0; b < gameplay->bosses.size(); ++b)
            EXPECT_EQ(boss(b).state, BossState::Stun) << "boss " << b;
        Step(0.2);
        for (size_t b = 0; b < gameplay->bosses.size(); ++b)
            EXPECT_NE(boss(b).state, BossState::Stun) << "boss " << b;
    }
}

TEST_F(BoosterTest, LightningStrikesTheBossesOnTheirWayOnceASecond) {
    // The strike effect comes from the shared pool (group 0, entry 3).
    GameObject& poolObject = GameObject::Create("Pool");
    auto& pool = poolObject.AddComponent<framework::PoolManager>();
    pool.listPoolGroup = {{"effects",
                           0,
                           {{3,
                             framework::Prefab("Strike",
                                               [](GameObject* parent) -> GameObject& {
                                                   return GameObject::Create("Strike", parent);
                                               }),
                             1}}}};
    Night();
    Play();
    Wear(player(), "Omari");  // 3 strikes doubled: 6
    Boss& onWay = boss(0);
    Boss& held = boss(1);
    ASSERT_EQ(onWay.state, BossState::MoveToTarget);
    // A stun of 100 s outlasts the seven seconds measured below, so this boss stays off its way
    // throughout.
    held.OnStunned(100.0f);  // not on its way
    SetStock(BoosterType::Lightning, 2);

    ASSERT_EQ(Use(BoosterType::Lightning), BoosterUse::Used);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::Lightning), 1) << "one per use";
    // One strike takes 2 % of the maximum, so six strikes leave the boss at 88 %.
    const float strike = onWay.hpMax * 0.02f;
    EXPECT_FLOAT_EQ(onWay.hp, onWay.hpMax - strike) << "the first strike at once";
    std::vector<float> hp;
    // The first strike lands at once, so s + 1 seconds later s + 2 strikes have landed, up to six.
    // After 1 s there are 2, after 5 s all 6, and the readings at 6 and 7 s prove that no seventh
    // follows.
    for (int s = 0; s < 7; ++s) {
        Step(1.0);
        hp.push_back(onWay.hp);
    }
    for (int s = 0; s < 7; ++s)
        EXPECT_FLOAT_EQ(hp[static_cast<size_t>(s)],
                        onWay.hpMax - strike * static_cast<float>(std::min(s + 2, 6)))
            << "after " << s + 1 << " s";
    EXPECT_FLOAT_EQ(held.hp, held.hpMax) << "a boss not on its way is not struck";
    EXPECT_EQ(pool.allListObjectActivate().at(0).at(3).size(), 6u) << "one effect per strike";
    EXPECT_TRUE(engine.FindObjectsOfType<LightningStrike>().empty()) << "the routine ended";

    // With every boss held, a press costs nothing.
    onWay.OnStunned(100.0f);
    // One unit is still in stock, so the refusal is due to the bosses and not to an empty stock.
    EXPECT_EQ(Use(BoosterType::Lightning), BoosterUse::NoBossOnWay);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::Lightning), 1);
}

TEST_F(BoosterTest, DoubleDamageDoublesOnlyThePlayersGunsForItsTime) {
    Night();
    Play();
    // Room 0 is the player's and room 1 is not, so the same kind of gun is built in both to show
    // whose damage is doubled.
    Tower* mine = room(0).cells.at(0).Get()->BuildTower(TowerType::Gun);
    Tower* theirs = room(1).cells.at(0).Get()->BuildTower(TowerType::Gun);
    Step(kFrame);
    auto* myGun = dynamic_cast<TowerGun*>(mine);
    auto* theirGun = dynamic_cast<TowerGun*>(theirs);
    // BuildTower returns the base type, so both casts are checked before the guns are used.
    ASSERT_TRUE(myGun && theirGun);
    SetStock(BoosterType::DoubleDamage, 1);
    ASSERT_EQ(Use(BoosterType::DoubleDamage), BoosterUse::Used);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::DoubleDamage), 0);
    EXPECT_TRUE(myGun->doubleDamage());
    EXPECT_FALSE(theirGun->doubleDamage()) << "another room's gun";
    // Checks the effect at 2.9 s and again at 3.1 s, either side of its three-second life.
    Step(kTimeActive - 0.1);
    EXPECT_TRUE(myGun->doubleDamage());
    Step(0.2);
    EXPECT_FALSE(myGun->doubleDamage());
}

TEST_F(BoosterTest, ShieldProtectsThePlayersDoorAndWithoutADoorCostsNothing) {
    Night();
    Play();
    SetStock(BoosterType::ProtectDoor, 2);
    ASSERT_EQ(Use(BoosterType::ProtectDoor), BoosterUse::Used);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::ProtectDoor), 1);
    EXPECT_TRUE(door(0).protect);
    const float hp = door(0).hpCurrent;
    // A hit of 50 would normally lower the door's hit points; under the shield they must stay as
    // they were.
    door(0).OnHit(50.0f);
    EXPECT_FLOAT_EQ(door(0).hpCurrent, hp);
    Step(kTimeActive + 0.1);
    EXPECT_FALSE(door(0).protect);

    // Taking the room away removes the player's link to a door. The remaining unit shows that the
    // missing door causes the refusal, and it must not be spent.
    player().room = nullptr;
    EXPECT_EQ(Use(BoosterType::ProtectDoor), BoosterUse::NoDoor);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::ProtectDoor), 1);
}

// --- The bar ----------------------------------------------------------------------------------

TEST_F(BoosterTest, TheBarHasAButtonPerStockedBoosterRevealedWhenPlayStarts) {
    // The stock is set before the bar is created. Lightning at 0 leaves two buttons, which the
    // tests below then find by position.
    SetStock(BoosterType::FreezeAllBoss, 2);
    SetStock(BoosterType::Lightning, 0);
    SetStock(BoosterType::ProtectDoor, 1);
    BoosterGameplay& bar = BoosterGameplay::Create();
    Night();
    EXPECT_FALSE(bar.rootShown()) << "hidden until play";
    ASSERT_EQ(bar.buttons().size(), 2u);
    EXPECT_EQ(bar.buttons()[0]->type(), BoosterType::FreezeAllBoss);
    EXPECT_EQ(bar.buttons()[1]->type(), BoosterType::ProtectDoor);
    EXPECT_EQ(bar.buttons()[0]->amountText(), "2");
    EXPECT_EQ(bar.buttons()[1]->amountText(), "1");
    // Button gives a null pointer for a kind without a button, so a test has to stock a kind
    // before it dereferences the result.
    EXPECT_EQ(bar.Button(BoosterType::Lightning), nullptr) << "none in stock: no button";

    // The counter is created before OnPlay so that it is already listening when the event is
    // posted.
    EventCounter<game::EventBoosterGameplay> shown;
    gameplay->OnPlay();  // the player works already
    EXPECT_EQ(shown.count, 1);
    EXPECT_TRUE(bar.rootShown());
    engine.StepFrames(5, kFrame);  // 0.1 s
    EXPECT_GT(bar.buttons()[0]->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(bar.buttons()[1]->transform().localScale().x, 0.0f) << "0.1 s later";
    // Brings the time since play began to 0.6 s, enough for both buttons to finish growing despite
    // the second one's later start.
    Step(0.5);
    for (const auto& button : bar.buttons())
        EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(BoosterTest, AButtonCoolsDownAfterAUseAndGreysWithTheLastUnit) {
    SetStock(BoosterType::FreezeAllBoss, 2);
    BoosterGameplay& bar = BoosterGameplay::Create();
    Night();
    gameplay->OnPlay();
    BoosterUI& button = *bar.Button(BoosterType::FreezeAllBoss);
    engine::Button& widget = *button._btn.Get();

    // The handler is called directly, past the widget. The press during the cooldown below
    // therefore tests the refusal in BoosterUI itself and not merely the disabled widget.
    button.BtnBooster_OnClick();
    EXPECT_EQ(button.amountText(), "1");
    EXPECT_TRUE(button.coolingDown());
    EXPECT_FALSE(widget.interactable());
    EXPECT_FLOAT_EQ(button.fillAmount(), 1.0f);
    // Half of the ten-second cooldown has passed, so a fill that falls linearly from 1 to 0 should
    // read 0.5.
    Step(kCoolDown / 2.0);
    EXPECT_NEAR(button.fillAmount(), 0.5f, 0.01f) << "a linear fill";
    button.BtnBooster_OnClick();
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::FreezeAllBoss), 1)
        << "a press while cooling is ignored";
    // Together with the first half this makes 10.1 s, just past the cooldown.
    Step(kCoolDown / 2.0 + 0.1);
    EXPECT_TRUE(button.ready());
    EXPECT_TRUE(widget.interactable());
    EXPECT_FLOAT_EQ(button.fillAmount(), 0.0f);

    button.BtnBooster_OnClick();
    EXPECT_EQ(button.amountText(), "0");
    EXPECT_TRUE(button.greyed());
    EXPECT_FALSE(button.coolingDown()) << "the last unit starts no cooldown";
    // Three full cooldowns pass, so a button that was only cooling would have become ready again.
    Step(kCoolDown * 3.0);
    EXPECT_FALSE(button.ready());
    EXPECT_FALSE(widget.interactable()) << "never usable again this night";
}

TEST_F(BoosterTest, AShieldPressWithoutADoorStillCoolsTheButtonDown) {
    SetStock(BoosterType::ProtectDoor, 1);
    BoosterGameplay& bar = BoosterGameplay::Create();
    Night();
    gameplay->OnPlay();
    // The room is cleared after play has begun, so the press is refused for want of a door and not
    // because the game is not in play.
    player().room = nullptr;
    BoosterUI& button = *bar.Button(BoosterType::ProtectDoor);
    button.BtnBooster_OnClick();
    EXPECT_EQ(button.lastUse(), BoosterUse::NoDoor);
    // The unit is kept, so the button cools down instead of turning grey as it does when the last
    // unit is spent.
    EXPECT_EQ(button.amountText(), "1");
    EXPECT_TRUE(button.coolingDown());
}

// --- The shop entry ---------------------------------------------------------------------------

TEST_F(BoosterTest, BuyingTradesThePriceInGemsOrSaysThereAreTooFew) {
    // Fifty gems pay for one booster at 30 and leave 20, too few for a second, so one balance
    // covers both outcomes.
    DataResource::gem().SetValue(50);
    BoosterButton& entry = GameObject::Create("Entry").AddComponent<BoosterButton>();
    entry.Init({BoosterType::Lightning, "icons/x.png", "Lightning", "Strikes", 30, 5, 30});
    EXPECT_EQ(entry.amountText(), "0");
    EXPECT_EQ(entry.priceText(), "30");

    EXPECT_TRUE(entry.BtnBuy_OnClick());
    EXPECT_EQ(DataResource::gem().value(), 20);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::Lightning), 1);
    // The amount text follows the purchase without another call to Init.
    EXPECT_EQ(entry.amountText(), "1");

    // Clears the log so that a message found afterwards belongs to the refused purchase.
    log.Clear();
    EXPECT_FALSE(entry.BtnBuy_OnClick());
    EXPECT_TRUE(log.Contains("宝石不足"));
    EXPECT_EQ(DataResource::gem().value(), 20);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::Lightning), 1);
}

// --- The autoplayer ---------------------------------------------------------------------------

using BoosterPurchaseStore = DataStoreTest;

// Runs on the data store fixture without a night. The booster is passed to Buy directly, so the
// manager's list plays no part, and the values read after Restart show that both the gems paid and
// the unit gained were stored.
TEST_F(BoosterPurchaseStore, APurchaseIsOnDiskAtOnce) {
    DataResource::gem().SetValue(50);
    ASSERT_TRUE(BoosterManager::Buy({BoosterType::Lightning, "", "Lightning", "", 30, 5, 30}));
    Restart();  // the next run, with nothing saved at quit
    EXPECT_EQ(DataResource::gem().value(), 20);
    EXPECT_EQ(BoosterManager::GetAmountBooster(BoosterType::Lightning), 1);
}

TEST_F(BoosterTest, TheAutoPlayerShieldsItsDoorWhenABossStrikesAndStrikesACrowd) {
    // With a single unit of each kind, one use turns the button grey, so a grey button below shows
    // that its booster was used.
    for (int i = 0; i < kBoosterTypeCount; ++i) SetStock(static_cast<BoosterType>(i), 1);
    BoosterGameplay& bar = BoosterGameplay::Create();
    Night();
    // The autoplayer is attached to the player's object before play begins, so it is present from
    // the first frame of play.
    AutoPlayer& autoPlayer = player().gameObject().AddComponent<AutoPlayer>();
    gameplay->OnPlay();
    // Both bosses set off after the player: a crowd on its way.
    ASSERT_TRUE(StepUntil([&] { return autoPlayer.boostersUsed() > 0; }, 2.0));
    EXPECT_TRUE(bar.Button(BoosterType::Lightning)->greyed());
    EXPECT_TRUE(bar.Button(BoosterType::ProtectDoor)->ready()) << "no boss strikes yet";

    // The long limit leaves time for the boss to walk to the door. The shield must then follow
    // within one second of its first attack state.
    ASSERT_TRUE(StepUntil([&] { return boss(0).state == BossState::Attack; }, 60.0));
    ASSERT_TRUE(StepUntil([&] { return door(0).protect; }, 1.0)) << "shielded within a decision";
    EXPECT_TRUE(bar.Button(BoosterType::ProtectDoor)->greyed());
}

}  // namespace
}  // namespace game::test
