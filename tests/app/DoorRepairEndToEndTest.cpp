// The player's door knocked to zero in night 1 (debug key K, in play) and the repair offer
// answered through its buttons, in the game executable: the night pauses while the offer is open;
// paying 30 gems raises the door a level, refills and shields it; closing the offer destroys the
// door. A night allows three offers; the fourth time the door reaches zero it is destroyed at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "NightRun.h"

namespace app::test {
namespace {

using nlohmann::json;

constexpr const char* kRepair = "DoorRepair/Root/Frame/";  // the offer's buttons live here
constexpr int kGemPrice = 30;
constexpr double kFirstHeal = 9.0;  // the player works in the room from about 8 s
constexpr double kHealEvery = 1.0;

class DoorRepairEndToEndTest : public NightRunTest {
protected:
    /// The walk into the room, then `steps` in time order (a script runs its actions in list
    /// order), then quit at `end` seconds.
    static json Script(json steps, double end) {
        // The boss is healed in full every second from the player's seat on (debug key H), so
        // that no gun can kill it and win the night early, whatever the night's dice.
        for (double at = kFirstHeal; at < end; at += kHealEvery) steps.push_back(Key(at, "H"));
        std::stable_sort(steps.begin(), steps.end(), [](const json& a, const json& b) {
            return a["at"].get<double>() < b["at"].get<double>();
        });
        json actions = WalkToTheRoom();
        for (const auto& step : steps) actions.push_back(step);
        actions.push_back({{"at", end}, {"quit", true}});
        return {{"actions", actions}};
    }
    json Dump(double at, const std::string& name) const {
        return {{"at", at}, {"dump", Out(name + ".json").string()}};
    }
    static json Key(double at, const std::string& key) { return {{"at", at}, {"key", key}}; }
    static json Click(double at, const std::string& button) {
        return {{"at", at}, {"click", std::string(kRepair) + button}};
    }

    /// The player's room in a dump.
    static json Room(const json& dump) { return Object(dump, kWalkedRoom)["Room"]; }
    static json Offer(const json& dump) { return Component(dump, "DoorRepair"); }
    static int Revive(const json& dump) { return Component(dump, "Gameplay").value("revive", -1); }
};

// Knock-downs fall in play (from about 33.6 s) and each one after the last repair's 10 s shield
// has worn off: a shielded door takes no hit, not even the debug key's.
constexpr double kKnocks[] = {34.5, 46.0, 57.5};
constexpr double kFourthKnock = 69.0;

TEST_F(DoorRepairEndToEndTest, ThreeOffersAcceptedWithGemsThenTheFourthZeroDestroysTheDoor) {
    const int gems = 3 * kGemPrice;
    json steps = json::array();
    for (int n = 1; n <= 3; ++n) {
        const double knock = kKnocks[n - 1];
        const std::string offer = "offer" + std::to_string(n);
        steps.push_back(Key(knock, "K"));
        steps.push_back(Dump(knock + 0.3, offer));
        steps.push_back(Dump(knock + 0.8, offer + "_later"));
        steps.push_back(Click(knock + 1.0, "BtnGem"));
        steps.push_back(Dump(knock + 1.3, "repaired" + std::to_string(n)));
    }
    // A knock inside the first repair's shield.
    steps.push_back(Key(kKnocks[0] + 2.0, "K"));
    steps.push_back(Dump(kKnocks[0] + 2.3, "shielded"));
    steps.push_back(Key(kFourthKnock, "K"));
    steps.push_back(Dump(kFourthKnock + 0.3, "fourth"));
    ASSERT_EQ(Play(Script(steps, kFourthKnock + 0.5), 4, true, gems, std::chrono::seconds(300)), 0);

    const json before = Read(Out("offer1.json"));
    ASSERT_TRUE(before.is_object());
    EXPECT_EQ(Room(before)["doorLevel"], 0);
    float hpMaxBefore = 0.0f;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("offer " + std::to_string(n));
        const json offer = Read(Out("offer" + std::to_string(n) + ".json"));
        const json later = Read(Out("offer" + std::to_string(n) + "_later.json"));
        const json repaired = Read(Out("repaired" + std::to_string(n) + ".json"));
        ASSERT_TRUE(offer.is_object() && later.is_object() && repaired.is_object());

        // The door at zero opens the offer and pauses the night: no game time passes.
        EXPECT_EQ(Room(offer)["hpCurrent"], 0.0);
        EXPECT_EQ(Room(offer)["isDead"], true);
        EXPECT_EQ(Revive(offer), n);
        EXPECT_EQ(Panels(offer)["repair"], true);
        EXPECT_EQ(offer["timeScale"], 0.0);
        EXPECT_GT(later["frame"].get<int64_t>(), offer["frame"].get<int64_t>());
        EXPECT_EQ(later["time"], offer["time"]);
        EXPECT_EQ(Offer(offer)["gems"], gems - (n - 1) * kGemPrice);

        // 30 gems repair it: one level up, full hit points, shielded, and the night goes on.
        const json door = Room(repaired);
        EXPECT_EQ(Panels(repaired)["repair"], false);
        EXPECT_EQ(repaired["timeScale"], 1.0);
        EXPECT_GT(repaired["time"].get<double>(), later["time"].get<double>());
        EXPECT_EQ(Offer(repaired)["gems"], gems - n * kGemPrice);
        EXPECT_EQ(door["doorLevel"], n);
        EXPECT_EQ(door["isDead"], false);
        EXPECT_EQ(door["protect"], true);
        EXPECT_EQ(door["hpCurrent"], door["hpMax"]);
        EXPECT_GT(door["hpMax"].get<float>(), hpMaxBefore) << "a stronger door each level";
        hpMaxBefore = door["hpMax"].get<float>();
    }

    // While the shield holds the knock does nothing: no damage, no offer.
    const json shielded = Read(Out("shielded.json"));
    EXPECT_EQ(Room(shielded)["hpCurrent"], Room(shielded)["hpMax"]);
    EXPECT_EQ(Revive(shielded), 1);
    EXPECT_EQ(Panels(shielded)["repair"], false);

    // The fourth zero: no offer, the door is gone and the player has lost the room's cover.
    const json fourth = Read(Out("fourth.json"));
    ASSERT_TRUE(fourth.is_object());
    EXPECT_EQ(Revive(fourth), 4);
    EXPECT_EQ(Room(fourth)["destroyed"], true);
    EXPECT_EQ(Panels(fourth)["repair"], false);
    EXPECT_EQ(fourth["timeScale"], 1.0);
    EXPECT_EQ(Object(fourth, "Player")["Player"]["room"], "");
    EXPECT_EQ(Offer(fourth)["gems"], 0);
}

TEST_F(DoorRepairEndToEndTest, OfferDeclinedAfterAFailedAdvertAndTooFewGemsDestroysTheDoor) {
    const int gems = kGemPrice - 1;
    const double knock = kKnocks[0];
    const json steps = json::array({
        Key(knock, "K"),
        Dump(knock + 0.3, "offer"),
        Click(knock + 0.6, "BtnReward"),  // no advert can be shown: nothing changes
        Click(knock + 0.9, "BtnGem"),     // too few gems: a notice, and the offer stays
        Dump(knock + 1.2, "refused"),
        Click(knock + 1.5, "BtnClose"),
        Dump(knock + 1.8, "declined"),
        Dump(knock + 4.0, "after"),
    });
    ASSERT_EQ(Play(Script(steps, knock + 4.2), 2, true, gems), 0);

    const json offer = Read(Out("offer.json"));
    ASSERT_TRUE(offer.is_object());
    EXPECT_EQ(Panels(offer)["repair"], true);
    EXPECT_EQ(offer["timeScale"], 0.0);
    EXPECT_EQ(Room(offer)["doorLevel"], 0);

    const json refused = Read(Out("refused.json"));
    ASSERT_TRUE(refused.is_object());
    EXPECT_EQ(Panels(refused)["repair"], true) << "the offer waits for an answer";
    EXPECT_EQ(refused["timeScale"], 0.0);
    EXPECT_EQ(refused["time"], offer["time"]);
    EXPECT_EQ(Offer(refused)["gems"], gems) << "no gems taken";
    EXPECT_EQ(Room(refused)["isDead"], true);
    EXPECT_EQ(Room(refused)["destroyed"], false);

    // Closing the offer destroys the door and resumes the night.
    const json declined = Read(Out("declined.json"));
    ASSERT_TRUE(declined.is_object());
    EXPECT_EQ(Panels(declined)["repair"], false);
    EXPECT_EQ(declined["timeScale"], 1.0);
    EXPECT_EQ(Room(declined)["destroyed"], true);
    EXPECT_EQ(Revive(declined), 1);
    EXPECT_EQ(Object(declined, "Player")["Player"]["room"], "");
    EXPECT_EQ(Offer(declined)["gems"], gems);

    const json after = Read(Out("after.json"));
    ASSERT_TRUE(after.is_object());
    EXPECT_GT(after["time"].get<double>(), declined["time"].get<double>());
    EXPECT_EQ(Room(after)["destroyed"], true) << "a destroyed door stays gone";
    EXPECT_EQ(Revive(after), 1);
}

TEST_F(DoorRepairEndToEndTest, EscapeClosesTheOpenPanelAndDeclinesTheRepairOffer) {
    const double knock = kKnocks[0];
    const json steps = json::array({
        // An empty cell of the room opens the build panel; Escape closes it.
        {{"at", 8.2}, {"tapWorld", {4.3, 4.1}}},
        Dump(8.6, "build"),
        Key(8.8, "Escape"),
        Dump(9.2, "build_closed"),
        // The door opens its panel; Escape closes it.
        {{"at", 13.0}, {"tapWorld", {5.5, 1.5}}},
        Dump(13.4, "door"),
        Key(13.6, "Escape"),
        Dump(14.0, "door_closed"),
        // The repair offer must be answered: Escape is its close, which gives up the door.
        Key(knock, "K"),
        Dump(knock + 0.3, "offer"),
        Key(knock + 0.6, "Escape"),
        Dump(knock + 1.0, "declined"),
    });
    ASSERT_EQ(Play(Script(steps, knock + 1.2), 2, true, kGemPrice), 0);

    for (const auto& [open, closed, panel] : {std::tuple{"build", "build_closed", "build"},
                                              std::tuple{"door", "door_closed", "door"}}) {
        SCOPED_TRACE(panel);
        const json before = Read(Out(std::string(open) + ".json"));
        const json after = Read(Out(std::string(closed) + ".json"));
        ASSERT_TRUE(before.is_object() && after.is_object());
        EXPECT_EQ(Panels(before)[panel], true);
        EXPECT_EQ(Panels(after)[panel], false);
    }

    const json offer = Read(Out("offer.json"));
    const json declined = Read(Out("declined.json"));
    ASSERT_TRUE(offer.is_object() && declined.is_object());
    EXPECT_EQ(Panels(offer)["repair"], true);
    EXPECT_EQ(offer["timeScale"], 0.0);
    EXPECT_EQ(Panels(declined)["repair"], false);
    EXPECT_EQ(declined["timeScale"], 1.0) << "the night goes on";
    EXPECT_EQ(Room(declined)["destroyed"], true);
    EXPECT_EQ(Offer(declined)["gems"], kGemPrice) << "no gems taken";
}

}  // namespace
}  // namespace app::test
