// Night 1 played through the real input path of the game executable (the on-screen joystick,
// taps on the building, the panels' buttons), and the screenshot scripts of
// tests/app/screenshots run as tools/screenshots.sh runs them. The player's records are seeded
// with roomsiege_seed_records (a returning player: the tutorial is done); NightRun.h holds what
// the runs share.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "NightRun.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kRoom = kWalkedRoom;  // the room the script walks to

class NightEndToEndTest : public NightRunTest {};

TEST_F(NightEndToEndTest, NightOnePlayedThroughTheJoystickTapsAndPanels) {
    json actions = json::array({{{"at", 0.5}, {"click", "Home/PlayBtn"}},
                                {{"at", 3.8}, {"dump", Out("ready.json").string()}}});
    for (const auto& step : WalkToTheRoom())
        if (!step.contains("click")) actions.push_back(step);
    actions.push_back({{"at", 4.8}, {"dump", Out("walking.json").string()}});
    actions.push_back({{"at", 8.0}, {"dump", Out("claimed.json").string()}});
    // An empty cell of the room (the second row's middle), then the gun of the build panel.
    actions.push_back({{"at", 8.2}, {"tapWorld", {4.3, 4.1}}});
    actions.push_back({{"at", 8.6}, {"dump", Out("build_panel.json").string()}});
    actions.push_back({{"at", 8.8}, {"click", "Tower_Gun/BtnEquip"}});
    actions.push_back({{"at", 9.2}, {"dump", Out("gun.json").string()}});
    // The door, once the computer has paid for its upgrade, then the door panel's upgrade.
    actions.push_back({{"at", 13.0}, {"tapWorld", {5.5, 1.5}}});
    actions.push_back({{"at", 13.4}, {"dump", Out("door_panel.json").string()}});
    actions.push_back({{"at", 13.6}, {"click", "DoorUIPrice/BtnUpgrade"}});
    actions.push_back({{"at", 14.0}, {"dump", Out("door.json").string()}});
    // Play: the boss arrives and hunts; one dump every two seconds.
    for (int t = 34; t <= 110; t += 2)
        actions.push_back(
            {{"at", t}, {"dump", Out("play_" + std::to_string(t) + ".json").string()}});
    actions.push_back({{"at", 110.2}, {"quit", true}});
    ASSERT_EQ(Play({{"actions", actions}}, 2, false), 0);

    // Ready after the opening zoom, in the Game scene, the player still in the corridor.
    const json ready = Read(Out("ready.json"));
    EXPECT_EQ(ready["scene"], "Game");
    EXPECT_EQ(Object(ready, "Gameplay")["Gameplay"]["state"], 1);
    EXPECT_EQ(Object(ready, "Player")["Player"]["state"], "Idle");
    const float startX = Object(ready, "Player")["Rigidbody2D"]["position"][0].get<float>();

    // The joystick walks the player along the corridor...
    const json walking = Read(Out("walking.json"));
    EXPECT_GT(Object(walking, "Player")["Rigidbody2D"]["position"][0].get<float>(), startX + 1.5f);

    // ...and into the room, where it claims the computer.
    const json claimed = Read(Out("claimed.json"));
    EXPECT_EQ(Object(claimed, "Player")["Player"]["state"], "OnWorking");
    EXPECT_EQ(Object(claimed, "Player")["Player"]["room"], "Room_North1");
    EXPECT_EQ(Object(claimed, kRoom)["Room"]["owner"], "Player");
    const int goldBefore = Object(claimed, "Player")["Player"]["gold"].get<int>();

    // The tapped cell opened the build panel, whose gun entry built a gun on that cell.
    EXPECT_EQ(Panels(Read(Out("build_panel.json")))["build"], true);
    const json built = Read(Out("gun.json"));
    EXPECT_EQ(Panels(built)["build"], false) << "the purchase closed the panel";
    const json cells = Object(built, kRoom)["Room"]["cells"];
    ASSERT_TRUE(cells.is_array());
    EXPECT_EQ(cells[6]["tower"], "Gun");
    EXPECT_LT(Object(built, "Player")["Player"]["gold"].get<int>(), goldBefore)
        << "the gun was paid for";

    // The tapped door opened the door panel, whose upgrade raised the door a level.
    EXPECT_EQ(Panels(Read(Out("door_panel.json")))["door"], true);
    EXPECT_EQ(Object(Read(Out("claimed.json")), kRoom)["Room"]["doorLevel"], 0);
    EXPECT_EQ(Object(Read(Out("door.json")), kRoom)["Room"]["doorLevel"], 1);

    // In play the boss comes, and one of its strikes lands on the player's door.
    bool inPlay = false, struck = false;
    for (int t = 34; t <= 110 && !struck; t += 2) {
        const json dump = Read(Out("play_" + std::to_string(t) + ".json"));
        if (Object(dump, "Gameplay")["Gameplay"]["state"] == 2) inPlay = true;
        const json room = Object(dump, kRoom)["Room"];
        bool bossAtThePlayer = false;
        for (const auto& [path, components] : dump["objects"].items())
            if (path.rfind("Boss_", 0) == 0 && components.contains("Boss"))
                bossAtThePlayer = bossAtThePlayer || (components["Boss"]["target"] == "Player" &&
                                                      components["Boss"]["state"] == "Attack");
        if (bossAtThePlayer && room.contains("hpCurrent") && room["hpCurrent"] < room["hpMax"])
            struck = true;
    }
    EXPECT_TRUE(inPlay);
    EXPECT_TRUE(struck) << "a boss struck the player's door during play";
}

// --- the screenshot scripts -----------------------------------------------------------------

/// Width, height and (sampled) number of colours of a PNG; zeros when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    size_t colours = 0;
};

Picture Look(const fs::path& png) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return picture;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return picture;
    picture.width = s->w;
    picture.height = s->h;
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; y += 4) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(s);
    picture.colours = colours.size();
    return picture;
}

class ScreenshotScriptTest : public NightEndToEndTest,
                             public ::testing::WithParamInterface<std::string> {};

TEST_P(ScreenshotScriptTest, WritesItsScreen) {
    const fs::path source = fs::path(ROOMSIEGE_SCREENSHOT_SCRIPTS) / (GetParam() + ".json");
    json script = Read(source);
    ASSERT_TRUE(script.is_object()) << source;
    // The scripts name their pictures relative to the folder they are run in.
    std::vector<fs::path> pictures;
    for (auto& action : script["actions"])
        if (action.contains("screenshot")) {
            pictures.push_back(Out(action["screenshot"].get<std::string>()));
            action["screenshot"] = pictures.back().string();
        }
    ASSERT_FALSE(pictures.empty());
    const json& run = script["run"];
    // As tools/screenshots.sh does: first-night scripts start from fresh records.
    ASSERT_EQ(
        Play(script, run["seed"].get<uint64_t>(), run["cheats"].get<bool>(), run["gems"].get<int>(),
             std::chrono::seconds(120), run.value("tutorialDone", true), run.value("boosters", 0)),
        0);
    for (const fs::path& png : pictures) {
        const Picture picture = Look(png);
        EXPECT_EQ(picture.width, 720) << png;
        EXPECT_EQ(picture.height, 1280) << png;
        EXPECT_GT(picture.colours, 40u) << png << " shows a scene, not a blank screen";
    }
}

std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ROOMSIEGE_SCREENSHOT_SCRIPTS))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScreenshotScriptTest, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace app::test
