// The first night of a new player, played through the game executable on a fresh data folder:
// the walk to the room, the supply crate, the door and computer upgrades and the three building
// lessons, with taps on everything but the current lesson's target refused; then a second run on
// the same folder, which starts with the lessons already stored.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "NightRun.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kRoom = kWalkedRoom;  // room 0 of the office: the one left to the player

// World points of the office's first north room and of the supply crate's first stop. Taps
// only land on what the camera shows: before the crate the view is the tutorial's placement over
// the seated player; afterwards each lesson's target is brought into view by the camera.
const json kCell0 = {3.1, 2.9};
const json kCell1 = {4.3, 2.9};
const json kCell2 = {5.5, 2.9};
const json kDoor = {5.5, 1.5};
const json kComputer = {5.5, 7.3};
const json kTopCell = {7.9, 5.3};  // in view before the camera may be dragged
const json kDoorTop = {5.5, 1.6};  // the door's upper edge, at the foot of that view
const json kCrate = {8.0, 9.4};

class TutorialEndToEndTest : public NightRunTest {
protected:
    /// Runs `actions` on the test's data folder, fresh records the first time.
    int Run(json actions) {
        return Play({{"actions", std::move(actions)}}, 2, false, 0, std::chrono::seconds(120),
                    false);
    }
    /// One action: {"at": t, kind: value}.
    static json At(double t, const char* kind, json value) { return {{"at", t}, {kind, value}}; }
    json Dump(double t, const std::string& name) const {
        return At(t, "dump", Out(name + ".json").string());
    }

    /// The tutorial's dump fields in a dump of `name`.
    json Lesson(const std::string& name) const {
        return Component(Read(Out(name + ".json")), "Tutorial");
    }
    json Player(const std::string& name) const {
        return Object(Read(Out(name + ".json")), "Player")["Player"];
    }
    json Room(const std::string& name) const {
        return Object(Read(Out(name + ".json")), kRoom)["Room"];
    }
    /// Names of the panels open in a dump.
    std::vector<std::string> OpenPanels(const std::string& name) const {
        std::vector<std::string> open;
        const json panels = Panels(Read(Out(name + ".json")));
        for (const auto& [panel, shown] : panels.items())
            if (shown == true) open.push_back(panel);
        return open;
    }
    /// The stored lesson record ({} when it cannot be read).
    json StoredLessons() const {
        std::ifstream in(dir_ / "data" / "Nimbal.Framework" / "Game.DataTutorial",
                         std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return json::from_cbor(bytes, true, false);
    }
};

using Names = std::vector<std::string>;

TEST_F(TutorialEndToEndTest, ANewPlayersFirstNightTeachesEveryLessonInTurnAndStoresIt) {
    json actions = WalkToTheRoom();
    actions.push_back(Dump(3.8, "ready"));
    actions.push_back(Dump(8.0, "claimed"));
    // Before the crate (the camera holds still over the room): a cell, the door and the computer
    // are tapped in vain.
    for (const auto& [t, point] : {std::pair{9.0, kTopCell}, {9.3, kDoorTop}, {9.6, kComputer}})
        actions.push_back(At(t, "tapWorld", point));
    actions.push_back(Dump(10.8, "crate"));
    actions.push_back(At(11.0, "tapWorld", kCrate));
    actions.push_back(Dump(11.5, "offer"));
    actions.push_back(At(11.6, "click", "BtnFree"));
    actions.push_back(Dump(12.1, "reward"));
    actions.push_back(At(12.2, "click", "BtnGet"));
    actions.push_back(Dump(12.6, "collected"));
    // The camera brings each lesson's target into view by itself from here on.
    // The door lesson: the cell and the computer are refused, the door opens its panel.
    actions.push_back(At(13.4, "tapWorld", kCell0));
    actions.push_back(At(13.7, "tapWorld", kComputer));
    actions.push_back(Dump(14.1, "door_lesson"));
    actions.push_back(At(14.2, "tapWorld", kDoor));
    actions.push_back(Dump(14.6, "door_panel"));
    actions.push_back(At(14.7, "click", "DoorUIPrice/BtnUpgrade"));
    // The computer lesson.
    actions.push_back(At(15.2, "tapWorld", kCell0));
    actions.push_back(At(15.5, "tapWorld", kDoor));
    actions.push_back(Dump(15.9, "computer_lesson"));
    actions.push_back(At(16.0, "tapWorld", kComputer));
    actions.push_back(Dump(16.4, "computer_panel"));
    actions.push_back(At(16.5, "click", "ComputerUIPrice/BtnUpgrade"));
    // The building lessons: the door and the computer are refused, cells open the build panel.
    actions.push_back(At(17.0, "tapWorld", kDoor));
    actions.push_back(At(17.3, "tapWorld", kComputer));
    actions.push_back(Dump(17.7, "build_lesson"));
    actions.push_back(At(17.8, "tapWorld", kCell0));
    actions.push_back(Dump(18.2, "build_panel"));
    actions.push_back(At(18.3, "click", "Tower_Gun/BtnEquip"));
    actions.push_back(Dump(18.7, "gun"));
    actions.push_back(At(18.8, "tapWorld", kCell1));
    actions.push_back(At(19.2, "click", "Tower_EnergyGenerator/BtnEquip"));
    actions.push_back(Dump(19.6, "generator"));
    actions.push_back(At(19.7, "tapWorld", kCell2));
    actions.push_back(At(20.1, "click", "Tab2/BtnTab"));
    actions.push_back(At(20.4, "click", "Tower_ShockEngine/BtnEquip"));
    actions.push_back(Dump(20.8, "complete"));
    actions.push_back(At(21.0, "quit", true));
    ASSERT_EQ(Run(actions), 0);

    // Ready: the footprints lead the way; nothing is stored yet.
    json ready = Lesson("ready");
    EXPECT_EQ(ready["state"], "None");
    EXPECT_EQ(ready["move"], true);
    EXPECT_GT(ready["footprints"].get<int>(), 3);
    EXPECT_EQ(ready["completeTut"], false);

    // Seated: the hint is gone and the crate lesson has begun.
    EXPECT_EQ(Player("claimed")["state"], "OnWorking");
    EXPECT_EQ(Player("claimed")["room"], "Room_North1");
    EXPECT_EQ(Lesson("claimed")["state"], "AirdropSupply");
    EXPECT_EQ(Lesson("claimed")["move"], false);

    // The taps before the crate opened nothing; the crate waits where it was tapped.
    EXPECT_EQ(OpenPanels("crate"), (Names{}));
    json crate = Component(Read(Out("crate.json")), "AirdropSupply");
    ASSERT_TRUE(crate.contains("position"));
    EXPECT_EQ(crate["isSpawn"], true);
    EXPECT_LT(std::hypot(crate["position"][0].get<double>() - kCrate[0].get<double>(),
                         crate["position"][1].get<double>() - kCrate[1].get<double>()),
              0.4)
        << "the first crate waits elsewhere: " << crate.dump();
    EXPECT_EQ(OpenPanels("offer"), (Names{"airdrop"}));

    // Collected: 2000 gold and 128 energy, the crate lesson stored, the hand on the door.
    json collected = Lesson("collected");
    EXPECT_EQ(collected["state"], "DoorUpgrade");
    EXPECT_EQ(collected["completeTutAirdrop"], true);
    EXPECT_EQ(collected["completeTut"], false);
    EXPECT_EQ(collected["handTarget"], "door");
    EXPECT_GE(Player("collected")["gold"].get<int>() - Player("reward")["gold"].get<int>(), 2000);
    EXPECT_EQ(Player("collected")["energy"].get<int>() - Player("reward")["energy"].get<int>(),
              128);

    // Only the door, then only the computer, then only cells.
    EXPECT_EQ(OpenPanels("door_lesson"), (Names{}));
    EXPECT_EQ(OpenPanels("door_panel"), (Names{"door"}));
    EXPECT_EQ(Lesson("door_panel")["hand"], false) << "the panel's own hand takes over";
    json computerLesson = Lesson("computer_lesson");
    EXPECT_EQ(computerLesson["state"], "ComputerUpgrade");
    EXPECT_EQ(computerLesson["handTarget"], "computer");
    EXPECT_EQ(Room("computer_lesson")["doorLevel"], 1);
    EXPECT_EQ(OpenPanels("computer_lesson"), (Names{}));
    EXPECT_EQ(OpenPanels("computer_panel"), (Names{"computer"}));
    json buildLesson = Lesson("build_lesson");
    EXPECT_EQ(buildLesson["state"], "BuildGun");
    EXPECT_EQ(buildLesson["handTarget"], "cell");
    EXPECT_EQ(buildLesson["handMarker"], true);
    EXPECT_EQ(Room("build_lesson")["computerLevel"], 1);
    EXPECT_EQ(OpenPanels("build_lesson"), (Names{}));
    EXPECT_EQ(OpenPanels("build_panel"), (Names{"build"}));

    // Gun, generator, shock engine: each lesson stored in turn, then the whole tutorial.
    struct Step {
        const char* dump;
        const char* state;
        size_t cell;
        const char* tower;
        const char* flag;
    };
    for (const Step& s :
         {Step{"gun", "BuildEnergy", 0, "Gun", "completeTutBuildGun"},
          Step{"generator", "BuildBTS", 1, "EnergyGenerator", "completeTutBuildEnergy"},
          Step{"complete", "Complete", 2, "ShockEngine", "completeTutBuildBTS"}}) {
        SCOPED_TRACE(s.dump);
        json lesson = Lesson(s.dump);
        EXPECT_EQ(lesson["state"], s.state);
        EXPECT_EQ(lesson[s.flag], true);
        EXPECT_EQ(Room(s.dump)["cells"][s.cell]["tower"], s.tower);
    }
    EXPECT_EQ(Lesson("generator")["completeTut"], false);
    EXPECT_EQ(Lesson("complete")["completeTut"], true);
    EXPECT_EQ(Lesson("complete")["hand"], false);

    // The quit wrote the record: every lesson is stored.
    const json stored = StoredLessons();
    ASSERT_TRUE(stored.is_object()) << "no readable Game.DataTutorial";
    for (const char* field : {"_completeTut", "_completeTutAirdrop", "_completeTutBuildGun",
                              "_completeTutBuildEnergy", "_completeTutBuildBTS"})
        EXPECT_EQ(stored.value(field, false), true) << field;

    // A second run on the same folder starts with the lessons stored: no hint, no lesson, and
    // the door opens its panel at once.
    json again = WalkToTheRoom();
    again.push_back(Dump(3.8, "again_ready"));
    again.push_back(Dump(8.0, "again_claimed"));
    again.push_back(At(8.2, "tapWorld", kDoor));
    again.push_back(Dump(8.6, "again_door"));
    again.push_back(At(8.8, "quit", true));
    ASSERT_EQ(Run(again), 0);
    json second = Lesson("again_ready");
    EXPECT_EQ(second["completeTut"], true);
    EXPECT_EQ(second["completeTutAirdrop"], true);
    EXPECT_EQ(second["move"], false);
    EXPECT_EQ(second["footprints"], 0);
    EXPECT_EQ(Lesson("again_claimed")["state"], "None");
    EXPECT_EQ(OpenPanels("again_door"), (Names{"door"}));
}

}  // namespace
}  // namespace app::test
