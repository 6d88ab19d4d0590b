#pragma once

// What the end-to-end runs of a night share: a private folder per test, the player's records
// seeded by roomsiege_seed_records (a returning player: the tutorial is done, unless a run asks
// for a first night), the game executable run on a script from the Home screen, and readers of
// the state dumps it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace app::test {

/// A sanitizer build plays a night several times slower; its runs get longer to finish.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kRunTimeScale = 4;
#else
inline constexpr int kRunTimeScale = 1;
#endif

class NightRunTest : public ::testing::Test {
protected:
    using json = nlohmann::json;

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("roomsiege-night-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir_);
    }

    /// Seeds the records of a returning player with `gems` and `boosters` of each booster (with
    /// `tutorialDone` false the first-night lessons are left as they are: pending on a fresh
    /// folder), then runs `script` from the Home screen; the game's exit status (100 + the seeder's
    /// status when seeding failed, -1 when the run did not end within `timeout`).
    int Play(const json& script, uint64_t seed, bool cheats, int gems = 0,
             std::chrono::seconds timeout = std::chrono::seconds(120), bool tutorialDone = true,
             int boosters = 0) {
        const std::filesystem::path data = dir_ / "data";
        std::vector<std::string> seeding = {data.string(), "--gems", std::to_string(gems)};
        if (tutorialDone) seeding.push_back("--tutorial-done");
        if (boosters > 0) seeding.insert(seeding.end(), {"--boosters", std::to_string(boosters)});
        const int seeded = ProcessRunner::Run(ROOMSIEGE_SEED_RECORDS, seeding);
        if (seeded != 0) return 100 + seeded;
        const std::filesystem::path file = dir_ / "script.json";
        std::ofstream(file) << script.dump(2);
        std::vector<std::string> args = {
            "--headless", "--scene",     "Home",       "--seed",      std::to_string(seed),
            "--script",   file.string(), "--data-dir", data.string(), "--quiet"};
        if (cheats) args.push_back("--cheats");
        ProcessRunner game(ROOMSIEGE_EXECUTABLE, args);
        return game.Wait(timeout * kRunTimeScale);
    }
    std::filesystem::path Out(const std::string& name) const { return dir_ / name; }
    static json Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return json::parse(in, nullptr, false);
    }
    /// The components of one object of a dump ({} when it is not there).
    static json Object(const json& dump, const std::string& path) {
        const auto& objects = dump["objects"];
        return objects.contains(path) ? objects[path] : json::object();
    }
    /// The first component named `type` in a dump, whatever object holds it ({} when none).
    static json Component(const json& dump, const std::string& type) {
        for (const auto& [path, components] : dump["objects"].items())
            if (components.contains(type)) return components[type];
        return json::object();
    }
    /// The open/closed state of the level's panels in a dump ({} without panels).
    static json Panels(const json& dump) { return Component(dump, "LevelPanels"); }

    std::filesystem::path dir_;
};

/// The room the walk of WalkToTheRoom ends in.
inline constexpr const char* kWalkedRoom = "Map_office/Rooms/Room_North1";

/// Night 1 from Home, and the walk from the corridor into the office's first north room with the
/// on-screen joystick: right along the corridor, then up through the door onto the computer
/// (the player works there from about 8 s).
inline nlohmann::json WalkToTheRoom() {
    using nlohmann::json;
    return json::array(
        {{{"at", 0.5}, {"click", "Home/PlayBtn"}},
         {{"at", 4.0}, {"drag", {{"from", {360, 400}}, {"to", {660, 400}}, {"seconds", 0.6}}}},
         {{"at", 5.1}, {"drag", {{"from", {360, 300}}, {"to", {360, 700}}, {"seconds", 1.8}}}}});
}

}  // namespace app::test
