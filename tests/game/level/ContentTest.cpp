/*
 * Checks how level content is read from a folder of JSON files and whether the shipped assets make
 * a playable game. The first group of tests edits JSON documents in memory, writes them to a
 * temporary folder, loads that folder and compares the result and the captured log lines with what
 * is expected. The second group loads the real assets folder and checks amounts, difficulty,
 * walkable paths and room geometry. Both groups use the SkinManager singleton, which outlives a
 * single test, so the tests that fill it also reset it. Loading and validating are separate steps:
 * a set can load and still be reported by Validate.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/SkinManager.h"
#include "game/level/Computer.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/MapBuilder.h"
#include "game/level/RecoverHPBoss.h"
#include "game/level/Room.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// An assets folder with a complete, minimal set of content files, removed at the end.
class ContentFolder {
public:
    // Fills the documents in memory and leaves the disk to Write, so a test can change, remove or
    // add entries first. The set is as small as it can be while loading and validating without
    // complaint, which means that one edit is enough to provoke one message.
    ContentFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for several folders alive in one process, as when ABadFieldIsLoggedWithFileAndField
        // makes its own next to the fixture's.
        root_ = fs::temp_directory_path() / ("roomsiege-content-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter++));
        fs::remove_all(root_);
        files["data/factory.json"] = {
            {"version", 1}, {"speedMove", 4.5}, {"colorTextEquipment", "ABCDEF"}};
        files["data/characters.json"] = {{"version", 1}, {"gold", 150}, {"energy", 2}};
        // A braced list turns into a JSON object when every element is a pair starting with a
        // string, and into an array otherwise. Lists are therefore spelled out with json::array,
        // so that their shape does not depend on what they hold.
        files["data/levels.json"] = {
            {"version", 1},
            {"levels", json::array({{{"map", "m"},
                                     {"survivor", 5},
                                     {"time", 120},
                                     {"bosses", json::array({"z", "z", "y"})}}})}};
        auto bossLevels = json::array({{{"hp", 100}, {"damage", 5}}, {{"hp", 150}, {"damage", 7}}});
        // Boss "y" has no attackSpeed on purpose: the first test expects it to come out as the
        // default 0.5, next to the 0.6 given for "z".
        files["data/bosses.json"] = {
            {"version", 1},
            {"bosses",
             json::array({{{"key", "z"}, {"id", 1}, {"attackSpeed", 0.6}, {"configs", bossLevels}},
                          {{"key", "y"}, {"id", 2}, {"configs", bossLevels}}})}};
        files["data/towers.json"] = {
            {"version", 1},
            {"towers",
             json::array({{{"type", "Gun"},
                           {"amountLimit", 4},
                           {"levels", json::array({{{"goldPrice", 10}, {"damage", 5}}})}}})}};
        auto door = [](int hp) {
            return json{
                {"skin", "d"}, {"goldPrice", 10}, {"energyPrice", 0}, {"hp", hp}, {"hpRegen", 1}};
        };
        files["data/doors.json"] = {{"version", 1},
                                    {"doors", json::array({door(100), door(200), door(300)})}};
        // The second computer needs door level 2, which exists because doors.json has three
        // levels. Validate complains once levelRequire points past the doors, as with the 9 used
        // further down.
        files["data/computers.json"] = {
            {"version", 1},
            {"computers",
             json::array({{{"skin", "c"}, {"goldPrice", 0}, {"energyPrice", 0}, {"gold", 2}},
                          {{"skin", "c"},
                           {"goldPrice", 30},
                           {"energyPrice", 0},
                           {"gold", 3},
                           {"require", true},
                           {"levelRequire", 2}}})}};
        json cells = json::array();
        // Ten points from x = -2.0 to 2.5 in steps of 0.5, all at y = 4. Ten is exactly what
        // Validate asks of a room, so taking one away is enough to be reported.
        for (int i = 0; i < 10; ++i) cells.push_back({static_cast<double>(i) * 0.5 - 2.0, 4.0});
        auto area = [](double x, double y, double w, double h) {
            return json{{"center", {x, y}}, {"size", {w, h}}};
        };
        json room = {
            {"name", "A"},          {"floor", area(0, 4.75, 6, 6.5)}, {"door", {0, 2}},
            {"computer", {0, 6.5}}, {"attackSpot", {0, 0.8}},         {"inRoom", area(0, 5, 5, 5)},
            {"cells", cells}};
        // One bot start and the player need two rooms, hence the copy. Both rooms lie in the same
        // place, which neither loading nor Validate is expected to object to.
        json roomB = room;
        roomB["name"] = "B";
        files["maps/m.json"] = {
            {"version", 1},
            {"floors", json::array({area(0, 0, 20, 3)})},
            {"walls", json::array({area(-2, 2, 2, 0.3), area(2, 2, 2, 0.3)})},
            {"items", json::array({area(5, 0, 0.6, 0.6)})},
            {"rooms", json::array({room, roomB})},
            {"stations", json::array({{{"name", "S"}, {"position", {6, 0}}, {"batteries", 2}}})},
            {"playerStart", {-5, 0}},
            {"botStarts", json::array({{-4, 0}})},
            {"posAirdropSupply", {0, 9}}};
    }
    ~ContentFolder() {
        std::error_code ec;
        // The error_code overload reports a failure through ec instead of throwing, since an
        // exception leaving a destructor would end the whole test run.
        fs::remove_all(root_, ec);
    }
    // A copy would share the same folder, and whichever object went first would delete it under
    // the other.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    /// Writes every file (an entry set to null is left out; raw text overrides the JSON).
    engine::Resources Write() {
        // Starting from an empty folder matters when Write is called again: a document set to null
        // since the last call would otherwise still be on disk from before.
        fs::remove_all(root_);
        for (const auto& [name, doc] : files) {
            if (doc.is_null()) continue;
            fs::create_directories((root_ / name).parent_path());
            // The temporary stream is closed at the end of the statement, so the text is on disk
            // before a caller can read it. Raw text replaces a document that has an entry in
            // files; a name found in raw alone is not written.
            std::ofstream(root_ / name) << (raw.count(name) ? raw[name] : doc.dump(2));
        }
        return engine::Resources(root_);
    }

    // Keys are paths relative to the folder. A test can add a key to get an additional file, as is
    // done with data/navigation.json.
    std::map<std::string, json> files;
    // Text written as it stands, for content that a json value cannot express, such as a document
    // that breaks off in the middle.
    std::map<std::string, std::string> raw;

private:
    fs::path root_;
};

class ContentTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    // Collects the lines of the whole test, so a test that loads several times clears it before
    // each load; otherwise a line from an earlier case could satisfy a later check.
    engine::LogCapture log;
    ContentFolder folder;
};

TEST_F(ContentTest, ReadsEveryFileOfAMinimalSet) {
    const auto content = LevelContent::Load(folder.Write());
    ASSERT_TRUE(content.has_value());
    EXPECT_FLOAT_EQ(content->factory.speedMove, 4.5f);
    EXPECT_FLOAT_EQ(content->factory.hpBossLow, 20.0f) << "defaults stay for fields left out";
    EXPECT_EQ(content->factory.colorTextEquipment, "ABCDEF");
    EXPECT_EQ(content->characterStart.gold, 150);
    ASSERT_EQ(content->levels.size(), 1u);
    EXPECT_EQ(content->levels[0].bosses, (std::vector<std::string>{"z", "z", "y"}));
    ASSERT_NE(content->FindBoss("z"), nullptr);
    EXPECT_FLOAT_EQ(content->FindBoss("z")->attackSpeed, 0.6f);
    EXPECT_FLOAT_EQ(content->FindBoss("y")->attackSpeed, 0.5f);
    ASSERT_NE(content->FindTower(TowerType::Gun), nullptr);
    EXPECT_EQ(content->FindTower(TowerType::Gun)->amountLimit, 4);
    // A kind without a template gives null, so callers have to check the pointer before using it.
    EXPECT_EQ(content->FindTower(TowerType::Siren), nullptr);
    EXPECT_EQ(content->doorConfigs.size(), 3u);
    EXPECT_TRUE(content->computerConfigs[1].require);
    const MapTemplate* map = content->FindMap("m");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->rooms.size(), 2u);
    EXPECT_EQ(map->rooms[0].cells.size(), 10u);
    EXPECT_EQ(map->rooms[0].doorSize, (engine::Vec2{1.6f, 0.4f})) << "the default door size";
    EXPECT_EQ(map->stations[0].batteries, 2);
    EXPECT_EQ(map->items.size(), 1u);
    EXPECT_EQ(map->botStarts.size(), 1u);
}

TEST_F(ContentTest, AMissingFileIsNamedAndOnlyDefaultableOnesMayBeMissing) {
    struct Case {
        const char* file;
        bool loads;
        const char* line;
    };
    const Case cases[] = {
        {"data/levels.json", false, "levels.json: missing"},
        {"data/bosses.json", false, "bosses.json: missing"},
        {"data/towers.json", false, "towers.json: missing"},
        {"data/doors.json", false, "doors.json: missing"},
        {"data/computers.json", false, "computers.json: missing"},
        {"maps/m.json", false, "maps/m.json: missing"},
        {"data/factory.json", true, "factory.json: missing; defaults are used"},
        {"data/characters.json", true, "characters.json: missing; defaults are used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        // The document is put back after each case, so exactly one file is missing at a time and
        // its message cannot come from an earlier case.
        const json kept = folder.files[c.file];
        folder.files[c.file] = nullptr;
        EXPECT_EQ(LevelContent::Load(folder.Write()).has_value(), c.loads);
        EXPECT_TRUE(log.Contains(c.line));
        folder.files[c.file] = kept;
    }
}

TEST_F(ContentTest, ABadFieldIsLoggedWithFileAndField) {
    struct Case {
        const char* name;
        std::function<void(ContentFolder&)> spoil;
        bool loads;
        const char* line;
    };
    // A bad entry costs the load when nothing usable is left of something required: one of three
    // doors may go, but the single tower or the single map may not. The repeated key also leaves
    // no boss "y" although night 1 names it, and the load still succeeds, because unknown bosses
    // are a matter for Validate.
    const Case cases[] = {
        {"door hit points",
         [](ContentFolder& f) { f.files["data/doors.json"]["doors"][1]["hp"] = "strong"; }, true,
         "doors.json: doors[1].hp: expected a number"},
        {"boss damage",
         [](ContentFolder& f) {
             f.files["data/bosses.json"]["bosses"][1]["configs"][1].erase("damage");
         },
         true, "bosses.json: bosses[1].configs[1].damage: missing"},
        {"repeated boss key",
         [](ContentFolder& f) { f.files["data/bosses.json"]["bosses"][1]["key"] = "z"; }, true,
         "bosses.json: bosses[1].key: 'z' is used twice"},
        {"unknown device",
         [](ContentFolder& f) { f.files["data/towers.json"]["towers"][0]["type"] = "Laser"; },
         false, "towers.json: towers[0].type: 'Laser' is not a device kind"},
        {"map name leaving the folder",
         [](ContentFolder& f) { f.files["data/levels.json"]["levels"][0]["map"] = "../m"; }, false,
         "levels.json: levels[0].map: a map name is letters, digits, '_' and '-' only"},
        {"cell point",
         [](ContentFolder& f) {
             // A point needs two numbers and this one has a single one. The cell is not just
             // skipped: the whole building is lost, and with it the load.
             f.files["maps/m.json"]["rooms"][0]["cells"][2] = json::array({1});
         },
         false, "maps/m.json: rooms[0].cells[2]: expected [x, y]"},
        {"newer version", [](ContentFolder& f) { f.files["data/computers.json"]["version"] = 2; },
         false, "computers.json: version: this build reads version 1 or older"},
        {"not JSON", [](ContentFolder& f) { f.raw["data/bosses.json"] = "{ \"bosses\": [ "; },
         false, "bosses.json: not readable as JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a folder of its own, so the damage does not add up from one case to the
        // next.
        ContentFolder fresh;
        c.spoil(fresh);
        log.Clear();
        const auto content = LevelContent::Load(fresh.Write());
        EXPECT_EQ(content.has_value(), c.loads);
        EXPECT_TRUE(log.Contains(c.line));
    }
    ContentFolder spoiled;
    spoiled.files["data/doors.json"]["doors"][1]["hp"] = "strong";
    const auto content = LevelContent::Load(spoiled.Write());
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->doorConfigs.size(), 2u) << "the bad level is left out, the rest loads";
}

// Spoils every file at once and compares the complete log, so an extra, missing, repeated or
// reordered line fails the test. It also shows that reading goes on after a file that yields
// nothing: bosses.json ends without a usable boss, yet the lines for towers, doors, computers and
// the map still follow.
TEST_F(ContentTest, EveryBadFieldOfASpoiledSetIsLoggedOnceInReadingOrder) {
    auto& f = folder.files;
    f["data/factory.json"]["speedMove"] = "fast";
    f["data/factory.json"]["timeResetDailyGift"] = 1.5;
    f["data/factory.json"]["colorTextEquipment"] = 5;
    f["data/navigation.json"] = {{"version", 1}, {"crowd", {{"separationWeight", "strong"}}}};
    f["data/characters.json"]["gold"] = "many";
    json& levels = f["data/levels.json"]["levels"];
    levels.push_back({{"map", "m"}, {"survivor", 1.5}, {"time", "long"}, {"bosses", {"z", 3}}});
    // The survivor field is absent here and no line is expected for it, so it may be left out. An
    // empty map name and a plain text in place of the boss list are both reported, since checking
    // an entry continues after its first bad field.
    levels.push_back({{"map", ""}, {"time", 5}, {"bosses", "z"}});
    json& bosses = f["data/bosses.json"]["bosses"];
    bosses[0]["attackSpeed"] = 0;
    // One bad level costs the whole boss: "y" still has a good second level, but the log is
    // expected to say that nothing usable was read. Doors differ, as there a bad level is dropped
    // and the others stay.
    bosses[1]["configs"][0]["hp"] = -1;
    bosses.push_back({{"key", "x"}, {"id", 3}, {"configs", json::array()}});
    // The additional pair of braces around the level makes "configs" a list holding one object;
    // without it the value would be the object itself.
    bosses.push_back({{"key", "w"}, {"id", "4"}, {"configs", {{{"hp", 1}, {"damage", 1}}}}});
    json& towers = f["data/towers.json"]["towers"];
    towers.push_back({{"type", "Siren"}, {"amountLimit", 0}, {"levels", {json::object()}}});
    towers.push_back({{"type", "Gun"}, {"levels", {{{"goldPrice", 1}}}}});
    towers.push_back({{"type", "Fridge"}, {"levels", {5}}});
    towers.push_back({{"type", "Trap"}, {"levels", json::array()}});
    // The second Fridge is not called a second template, because the one at index 3 was rejected
    // and does not count as taken. Its empty level draws no line either, so a tower level may
    // leave out its fields.
    towers.push_back({{"type", "Fridge"}, {"timeActive", "x"}, {"levels", {json::object()}}});
    towers.push_back({{"levels", {json::object()}}});
    f["data/doors.json"]["doors"][0]["hp"] = 0;
    f["data/doors.json"]["doors"][2]["skin"] = "";
    f["data/computers.json"]["computers"][0]["require"] = "yes";
    // A price of 0 has to be written out, as a missing energyPrice is an error and not a default.
    // With the first computer spoiled as well, no usable one remains, which adds the "nothing
    // usable" line.
    f["data/computers.json"]["computers"][1].erase("energyPrice");
    json& map = f["maps/m.json"];
    map["floors"][0].erase("center");
    map["walls"][1]["size"] = {0, 1};
    map["posAirdropSupply"] = {1, "a"};
    map["botStarts"] = json::object();
    map["stations"][0]["batteries"] = 17;
    map["rooms"][0].erase("inRoom");
    map["rooms"][1]["door"] = "x";
    // Set after the door but expected before it in the log: the order of the lines follows the
    // reader, which takes a room's floor first, and not the order of the edits.
    map["rooms"][1]["floor"]["size"] = {1, "b"};
    log.Clear();
    EXPECT_FALSE(LevelContent::Load(folder.Write()).has_value());
    const std::vector<std::string> expected = {
        "factory.json: speedMove: expected a number",
        "factory.json: timeResetDailyGift: expected a whole number",
        "factory.json: colorTextEquipment: expected a text",
        "navigation.json: crowd.separationWeight: expected a number",
        "characters.json: gold: expected a whole number",
        "levels.json: levels[1].survivor: expected a whole number",
        "levels.json: levels[1].time: expected a number",
        "levels.json: levels[1].bosses[1]: expected a boss key",
        "levels.json: levels[2].map: must not be empty",
        "levels.json: levels[2].bosses: expected a list",
        "bosses.json: bosses[0].attackSpeed: must be above 0",
        "bosses.json: bosses[1].configs[0].hp: must be above 0",
        "bosses.json: bosses[2].configs: needs at least one level",
        "bosses.json: bosses[3].id: expected a whole number",
        "bosses.json: nothing usable was read",
        "towers.json: towers[1].amountLimit: must be 1 or more",
        "towers.json: towers[2].type: a second template of Gun",
        "towers.json: towers[3].levels[0]: expected an object",
        "towers.json: towers[4].levels: needs at least one level",
        "towers.json: towers[5].timeActive: expected a number",
        "towers.json: towers[6].type: missing",
        "doors.json: doors[0].hp: must be above 0",
        "doors.json: doors[2].skin: must not be empty",
        "computers.json: computers[0].require: expected true or false",
        "computers.json: computers[1].energyPrice: missing",
        "computers.json: nothing usable was read",
        "maps/m.json: floors[0].center: missing",
        "maps/m.json: walls[1].size: width and height must be above 0",
        "maps/m.json: posAirdropSupply: expected [x, y]",
        "maps/m.json: botStarts: expected a list",
        "maps/m.json: stations[0].batteries: must be 0 to 16",
        "maps/m.json: rooms[0].inRoom: missing",
        "maps/m.json: rooms[1].floor.size: expected [x, y]",
        "maps/m.json: rooms[1].door: expected [x, y]",
        "maps/m.json: the building is left out",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(ContentTest, ValidateNamesWhatTheSetUpCannotRunWith) {
    SkinManager::instance().SetSkins({{"s", "A", "", "", 0, 0}, {"s", "B", "", "", 0, 0}});
    auto content = LevelContent::Load(folder.Write());
    ASSERT_TRUE(content.has_value());
    // The untouched set must pass with these two skins, so that each problem found below comes
    // from one of the four edits.
    EXPECT_EQ(content->Validate(), std::vector<std::string>{});

    content->levels[0].bosses.push_back("ghost");
    // Leaves one room for two occupants, the bot and the player. The edits to the maps are made on
    // the loaded content, past the checks of the reader, so that Validate alone has to notice
    // them.
    content->maps["m"].rooms.pop_back();
    content->maps["m"].rooms[0].cells.pop_back();
    content->computerConfigs[1].levelRequire = 9;
    const auto problems = content->Validate();
    // Compared as a set because the order of the problems does not matter here. The night is
    // counted from 1 in its message, while computers[1] is an index counted from 0.
    const std::set<std::string> found(problems.begin(), problems.end());
    EXPECT_EQ(found,
              (std::set<std::string>{"night 1: boss 'ghost' is unknown",
                                     "map 'm': 1 rooms for 1 bots and the player",
                                     "map 'm' room 'A': 9 cells, needs 10",
                                     "computers[1].levelRequire: door level 9 does not exist"}));
    SkinManager::ResetForTests();
}

// --- the shipped content ---------------------------------------------------------------------

class ShippedContentTest : public ::testing::Test {
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed skin load is noted
    // with EXPECT and the content is stored unchecked. Each test therefore asserts that content
    // has a value before using it.
    ShippedContentTest() {
        engine.AddSystem<engine::TweenSystem>();
        engine.AddSystem<engine::PhysicsSystem>();
        engine.AddSystem<engine::NavigationSystem>();
        EXPECT_TRUE(SkinManager::instance().Load(resources));
        content = LevelContent::Load(resources);
    }
    ~ShippedContentTest() override { SkinManager::ResetForTests(); }

    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    engine::Resources resources{ROOMSIEGE_ASSETS_DIR};
    std::optional<LevelContent> content;
};

TEST_F(ShippedContentTest, LoadsAndValidates) {
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->Validate(), std::vector<std::string>{});
    EXPECT_GE(content->maps.size(), 3u);
    EXPECT_GE(content->levels.size(), 12u);
    EXPECT_GE(content->bosses.size(), 4u);
    for (const auto& [key, boss] : content->bosses) EXPECT_GE(boss.configs.size(), 6u) << key;
    EXPECT_GE(content->doorConfigs.size(), 8u);
    EXPECT_GE(content->computerConfigs.size(), 8u);
    EXPECT_TRUE(std::any_of(content->computerConfigs.begin(), content->computerConfigs.end(),
                            [](const ComputerConfig& c) { return c.require; }));
    for (const auto& [name, map] : content->maps) {
        SCOPED_TRACE(name);
        EXPECT_GE(map.rooms.size(), 7u);
        // The one exact count among lower bounds. Five bots and the player take six rooms, so the
        // minimum of seven rooms leaves at least one free.
        EXPECT_EQ(map.botStarts.size(), 5u);
        EXPECT_FALSE(map.stations.empty());
        EXPECT_FALSE(map.items.empty());
        for (const auto& room : map.rooms) EXPECT_GE(room.cells.size(), 12u) << room.name;
    }
}

TEST_F(ShippedContentTest, NightsGrowHarder) {
    ASSERT_TRUE(content.has_value());
    // Strength of a night: the bosses' first-level hit points times their damage per second.
    auto strength = [this](const LevelConfig& night) {
        double total = 0.0;
        for (const auto& key : night.bosses) {
            const BossTemplate* boss = content->FindBoss(key);
            // An unknown key adds nothing, leaving the report to Validate. Taking configs[0]
            // relies on the reader turning away bosses without levels.
            if (boss) total += boss->configs[0].hp * boss->configs[0].damage / boss->attackSpeed;
        }
        return total;
    };
    // Each night is compared with the one before it, starting with the second. Equal strength
    // fails too, so a new night must be placed where it fits between its neighbours.
    for (size_t i = 1; i < content->levels.size(); ++i)
        EXPECT_GT(strength(content->levels[i]), strength(content->levels[i - 1]))
            << "night " << i + 1;
}

TEST_F(ShippedContentTest, EveryBuildingIsWalkableFromTheStartsToEveryRoomAndStation) {
    ASSERT_TRUE(content.has_value());
    for (const auto& [name, map] : content->maps) {
        SCOPED_TRACE(name);
        Level& level = MapBuilder::Instantiate(map, *content);
        // The mesh is fetched after the building has been set up, as it is the one that building
        // is checked against.
        const engine::NavMesh& mesh = engine::NavigationSystem::Current()->navMesh();
        ASSERT_FALSE(mesh.empty());
        EXPECT_EQ(level.rooms.size(), map.rooms.size());
        // A copy, since the player's start is added to it. With five bot starts and at least seven
        // rooms, each building is tested with 6 * 7 * 2 = 84 paths or more, plus those to the
        // stations.
        std::vector<engine::Vec2> starts = map.botStarts;
        starts.push_back(map.playerStart);
        for (const engine::Vec2 start : starts) {
            for (const auto& room : map.rooms) {
                EXPECT_FALSE(mesh.FindPath(start, room.computer).empty())
                    << room.name << " computer";
                EXPECT_FALSE(mesh.FindPath(start, room.attackSpot).empty())
                    << room.name << " attack spot";
            }
            for (const auto& station : map.stations)
                EXPECT_FALSE(mesh.FindPath(start, station.position).empty()) << station.name;
        }
        for (const auto& room : map.rooms) {
            // Areas are stored as centre and size, while Rect takes a corner and a size. A floor
            // with centre (0, 4.75) and size 6 by 6.5 becomes corner (-3, 1.5), reaching to (3,
            // 8).
            const engine::Rect floor{room.floor.center.x - room.floor.size.x / 2,
                                     room.floor.center.y - room.floor.size.y / 2, room.floor.size.x,
                                     room.floor.size.y};
            EXPECT_TRUE(floor.Contains(room.computer)) << room.name;
            for (const auto& cell : room.cells) EXPECT_TRUE(floor.Contains(cell)) << room.name;
            for (const auto& wall : map.walls) {
                // In the minimal map the walls cover x from -3 to -1 and from 1 to 3, so a door at
                // x = 0 stands in the gap between them. A door point inside a wall would mean that
                // the gap is missing or misplaced.
                const engine::Rect w{wall.center.x - wall.size.x / 2,
                                     wall.center.y - wall.size.y / 2, wall.size.x, wall.size.y};
                EXPECT_FALSE(w.Contains(room.door))
                    << room.name << ": the door stands in a gap of the wall";
                EXPECT_FALSE(w.Contains(room.attackSpot)) << room.name;
            }
        }
        // All buildings of this test go through the same engine, so the level is destroyed and the
        // engine stepped once before the next one is set up. The level reference must not be used
        // after this.
        engine::GameObject::Destroy(&level.gameObject());
        engine.Step(0.02);
    }
}

TEST_F(ShippedContentTest, InRoomAreasLieAtTheBackOfTheRooms) {
    // A boss inside a room kills its owner even while the door stands, and bosses crowding at
    // a door jostle each other into its doorway: the "InRoom" area keeps well clear of it.
    constexpr float kClearOfDoor = 3.0f;  // world units, more than a jostled boss gets in
    ASSERT_TRUE(content.has_value());
    for (const auto& [name, map] : content->maps) {
        for (const auto& room : map.rooms) {
            SCOPED_TRACE(name + " " + room.name);
            const engine::Vec2 half{room.inRoom.size.x / 2, room.inRoom.size.y / 2};
            // Distance along one axis from the door to the nearest edge of the area, or 0 when the
            // door lies within its span. For a door at (0, 2) and an area with centre (0, 5) and
            // size 5 by 5, dx is 0 and dy is 3 - 2.5 = 0.5, giving a distance of 0.5, which would
            // be too close here.
            const float dx = std::max(std::abs(room.door.x - room.inRoom.center.x) - half.x, 0.0f);
            const float dy = std::max(std::abs(room.door.y - room.inRoom.center.y) - half.y, 0.0f);
            EXPECT_GE(std::hypot(dx, dy), kClearOfDoor);
            // Keeping clear of the door must not push the area away from the computer, so the
            // computer has to lie inside it on both axes; standing exactly on the edge still
            // counts.
            EXPECT_LE(std::abs(room.computer.x - room.inRoom.center.x), half.x);
            EXPECT_LE(std::abs(room.computer.y - room.inRoom.center.y), half.y)
                << "the computer stands in the area";
        }
    }
}

}  // namespace
}  // namespace game::test
