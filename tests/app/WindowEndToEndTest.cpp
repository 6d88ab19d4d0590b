// The game in a real window on a private virtual X server (Xvfb), driven from outside as a
// window manager or a user would (xdotool): a window that is unmapped pauses the night's game
// time and saves the records, and a window destroyed by force ends the game cleanly, saving.
// Skipped where Xvfb or xdotool is not installed (scripts/install-deps.sh installs both).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ProcessRunner.h"

namespace app::test {
namespace {

// Under the sanitizers, the real display path (X11, D-Bus, the GL driver) leaves one-off
// allocations of those system libraries at exit, which the leak checker reports as the game's.
// The headless runs cover the same game code with leak checks on.
constexpr const char* kNoSystemLeakChecks = "ASAN_OPTIONS=detect_leaks=0";

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXdotool = "/usr/bin/xdotool";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Waits until `done` holds or `timeout` passes; true when it held.
template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return done();
}

class WindowEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kXvfb) || !fs::exists(kXdotool)) GTEST_SKIP() << "needs Xvfb and xdotool";
        dir_ = fs::temp_directory_path() /
               ("roomsiege-window-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // -displayfd: the server picks a free display number and writes it to that descriptor.
        const fs::path number = dir_ / "display";
        xvfb_.emplace("/bin/sh",
                      std::vector<std::string>{"-c", std::string("exec ") + kXvfb +
                                                         " -displayfd 3 -screen 0 720x1280x24 "
                                                         "-nolisten tcp 3>" +
                                                         number.string()},
                      std::vector<std::string>{}, (dir_ / "xvfb.log").string());
        ASSERT_TRUE(WaitFor([&] { return !ReadText(number).empty(); }, 10s))
            << "Xvfb did not start";
        display_ = ":" + std::to_string(std::stoi(ReadText(number)));
        ASSERT_TRUE(WaitFor([&] { return Xdotool({"getdisplaygeometry"}) == 0; }, 10s))
            << "no connection to the X server on " << display_;
    }
    void TearDown() override {
        game_.reset();
        xvfb_.reset();  // killed and reaped
        if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
    }

    /// Starts the game in a window on the private display, on the Home screen with `script`.
    void StartGame(const json& script) {
        const fs::path file = dir_ / "script.json";
        std::ofstream(file) << script.dump(2);
        game_.emplace(ROOMSIEGE_EXECUTABLE,
                      std::vector<std::string>{"--scene", "Home", "--script", file.string(),
                                               "--data-dir", data().string()},
                      std::vector<std::string>{"DISPLAY=" + display_, "SDL_VIDEODRIVER",
                                               "SDL_AUDIODRIVER=dummy", kNoSystemLeakChecks},
                      output().string());
    }
    /// The game's window id, once it is shown (empty when none showed).
    std::string FindWindow() {
        std::string id;
        WaitFor(
            [&] {
                const fs::path found = dir_ / "window.txt";
                ProcessRunner::Run(kXdotool, {"search", "--name", "Room Siege"},
                                   {"DISPLAY=" + display_}, found.string());
                id = ReadText(found);
                id = id.substr(0, id.find('\n'));
                return !id.empty();
            },
            30s);
        return id;
    }
    int Xdotool(const std::vector<std::string>& args) {
        return ProcessRunner::Run(kXdotool, args, {"DISPLAY=" + display_});
    }
    json Dump(const std::string& name) const {
        std::ifstream in(dir_ / (name + ".json"));
        return json::parse(in, nullptr, false);
    }
    json DumpAction(double at, const std::string& name) const {
        return {{"at", at}, {"dump", (dir_ / (name + ".json")).string()}};
    }
    bool Exists(const std::string& name) const { return fs::exists(dir_ / (name + ".json")); }
    fs::path data() const { return dir_ / "data"; }
    fs::path output() const { return dir_ / "game.log"; }
    fs::path records() const { return data() / "Nimbal.Framework"; }

    fs::path dir_;
    std::string display_;
    std::optional<ProcessRunner> xvfb_;
    std::optional<ProcessRunner> game_;
};

TEST_F(WindowEndToEndTest, AnUnmappedWindowHoldsTheNightsTimeAndSavesTheRecords) {
    // Dumps at seconds of unscaled time, which goes on while the game is in the background.
    StartGame({{"actions",
                {{{"at", 0.5}, {"click", "Home/PlayBtn"}},
                 DumpAction(3.0, "before"),
                 DumpAction(7.0, "hidden"),
                 DumpAction(11.0, "back"),
                 {{"at", 11.5}, {"quit", true}}}}});
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << ReadText(output());
    ASSERT_TRUE(WaitFor([&] { return Exists("before"); }, 60s)) << ReadText(output());
    ASSERT_EQ(Xdotool({"windowunmap", window}), 0);
    ASSERT_TRUE(WaitFor([&] { return Exists("hidden"); }, 60s));
    EXPECT_TRUE(fs::exists(records() / "Game.DataSettings"))
        << "saved on the way to the background";
    // Back on screen with the focus, as a window manager gives it on restoring.
    ASSERT_EQ(Xdotool({"windowmap", window}), 0);
    ASSERT_EQ(Xdotool({"windowfocus", window}), 0);
    ASSERT_EQ(game_->Wait(60s), 0) << ReadText(output());

    const json before = Dump("before"), hidden = Dump("hidden"), back = Dump("back");
    ASSERT_TRUE(before.is_object() && hidden.is_object() && back.is_object());
    EXPECT_EQ(before["scene"], "Game");
    EXPECT_EQ(before["paused"], false);
    EXPECT_EQ(hidden["paused"], true);
    EXPECT_EQ(back["paused"], false);
    // Four seconds of unscaled time passed from each dump to the next; the night's time moved
    // only while the window was shown (the unmap came within moments of the first dump).
    EXPECT_LT(hidden["time"].get<double>() - before["time"].get<double>(), 1.5);
    EXPECT_GT(back["time"].get<double>() - hidden["time"].get<double>(), 1.5);
    EXPECT_EQ(hidden["timeScale"], 1.0) << "the game's own time scale is left alone";
}

TEST_F(WindowEndToEndTest, AWindowDestroyedByForceEndsTheGameCleanlyAndSaves) {
    StartGame({{"actions", {DumpAction(1.0, "started")}}});
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << ReadText(output());
    ASSERT_TRUE(WaitFor([&] { return Exists("started"); }, 60s)) << ReadText(output());
    ASSERT_EQ(Xdotool({"windowclose", window}), 0);  // XDestroyWindow, no polite request
    EXPECT_EQ(game_->Wait(60s), 0) << ReadText(output());
    const std::string said = ReadText(output());
    EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
    EXPECT_NE(said.find("the window is gone; saving and quitting"), std::string::npos) << said;
    for (const char* name : {"Game.DataSettings", "Game.DataMaster"})
        EXPECT_TRUE(fs::exists(records() / name)) << name;
}

TEST_F(WindowEndToEndTest, ALostXServerSavesBeforeTheGameEnds) {
    StartGame({{"actions", {DumpAction(1.0, "started")}}});
    ASSERT_FALSE(FindWindow().empty()) << ReadText(output());
    ASSERT_TRUE(WaitFor([&] { return Exists("started"); }, 60s)) << ReadText(output());
    xvfb_.reset();  // the X server is gone
    EXPECT_EQ(game_->Wait(60s), 1) << ReadText(output());
    EXPECT_NE(ReadText(output()).find("connection to the X server was lost"), std::string::npos)
        << ReadText(output());
    for (const char* name : {"Game.DataSettings", "Game.DataMaster"})
        EXPECT_TRUE(fs::exists(records() / name)) << name;
}

}  // namespace
}  // namespace app::test
