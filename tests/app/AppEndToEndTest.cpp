/*
 * Runs the built game as a separate process and judges it from outside, by its exit status and the
 * files it leaves: screenshots, scene dumps, saved records and captured output. The fixture gives
 * each test a scratch folder, and its helpers write scripts, start the game there and read the
 * results back. Tests that need their own data folder, a signal or a limited wait use
 * ProcessRunner directly. Across the tests, status 0 is a normal end, 1 a run whose script failed
 * and 2 a refused start.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "ProcessRunner.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;

class AppEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("roomsiege-e2e-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left files here, and a stale screenshot or
        // record would satisfy an existence check.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int RunGame(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        // Runs within one test share this data folder, so a later run finds what an earlier one
        // saved. The option is added after the caller's own, which is why tests that choose their
        // own folder do not come through here.
        args.insert(args.end(), {"--data-dir", (dir_ / "data").string(), "--quiet"});
        return ProcessRunner::Run(ROOMSIEGE_EXECUTABLE, args, env);
    }
    // Each call overwrites the same script.json, so run a script before writing the next. The
    // temporary stream closes at the end of its statement, so the file is complete before the game
    // starts.
    fs::path WriteScript(const nlohmann::json& script) {
        const fs::path file = dir_ / "script.json";
        std::ofstream(file) << script.dump(2);
        return file;
    }
    static nlohmann::json ReadJson(const fs::path& file) {
        std::ifstream in(file);
        // With exceptions turned off, a missing or malformed file gives a discarded value instead
        // of throwing here.
        return nlohmann::json::parse(in, nullptr, false);
    }
    /// Number of distinct colours in a PNG (0 when it cannot be read).
    static size_t DistinctColours(const fs::path& png) {
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        if (!loaded) return 0;
        // Four bytes per pixel in a fixed order let a whole pixel be compared as one uint32_t,
        // whatever format the PNG was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::set<uint32_t> colours;
        // Samples every fourth pixel of every fourth row, so a 100 by 60 picture costs 25 * 15 =
        // 375 lookups. The result can be lower than the true number of colours, never higher.
        for (int y = 0; y < s->h; y += 4) {
            // The pitch is in bytes and may include padding, so the row offset is added before the
            // cast to pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; x += 4) colours.insert(row[x]);
        }
        SDL_FreeSurface(s);
        return colours.size();
    }

    fs::path dir_;
};

TEST_F(AppEndToEndTest, HeadlessRunWritesAPictureOfTheSceneItReached) {
    const fs::path png = dir_ / "out.png";
    ASSERT_EQ(RunGame({"--headless", "--frames", "600", "--screenshot", png.string()}), 0);
    ASSERT_TRUE(fs::exists(png));
    EXPECT_GT(DistinctColours(png), 4u) << "the picture is not blank";
}

TEST_F(AppEndToEndTest, EachSceneDrawsOffscreen) {
    for (const char* scene : {"Splash", "Home", "Game"}) {
        const fs::path png = dir_ / (std::string(scene) + ".png");
        ASSERT_EQ(RunGame({"--headless", "--scene", scene, "--frames", "10", "--screenshot",
                           png.string()}),
                  0)
            << scene;
        EXPECT_GT(DistinctColours(png), 4u) << scene;
    }
}

TEST_F(AppEndToEndTest, ScriptClicksFromHomeIntoGameAndBack) {
    const fs::path inGame = dir_ / "in-game.json", back = dir_ / "back-home.json";
    // The JSON library turns a list made up of string-led pairs into an object and other lists
    // into arrays, so "actions" becomes an array of objects. Each dump comes a second after its
    // click, to let the scene change finish.
    const auto script = WriteScript({{"actions",
                                      {{{"at", 0.5}, {"click", "Home/PlayBtn"}},
                                       {{"at", 1.5}, {"dump", inGame.string()}},
                                       {{"at", 2.0}, {"click", "Game/BackBtn"}},
                                       {{"at", 3.0}, {"dump", back.string()}},
                                       {{"at", 3.2}, {"quit", true}}}}});
    // No frame limit is given, so the script's quit action at 3.2 is what ends this run.
    ASSERT_EQ(RunGame({"--headless", "--scene", "Home", "--script", script.string()}), 0);
    const auto first = ReadJson(inGame), second = ReadJson(back);
    EXPECT_EQ(first["scene"], "Game");
    EXPECT_EQ(second["scene"], "Home");
}

TEST_F(AppEndToEndTest, SplashMovesOnToHome) {
    const fs::path dump = dir_ / "dump.json";
    ASSERT_EQ(RunGame({"--headless", "--frames", "300", "--dump", dump.string()}), 0);
    EXPECT_EQ(ReadJson(dump)["scene"], "Home");
}

TEST_F(AppEndToEndTest, RefusesToStartWithoutADisplayOrWithBadOptions) {
    // The one start here without --headless that asks for a frame, so it needs a display; the list
    // names the variables through which one would be found.
    EXPECT_EQ(RunGame({"--frames", "1"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}), 2);
    EXPECT_EQ(RunGame({"--headless", "--frames", "-3"}), 2);
    EXPECT_EQ(RunGame({"--headless", "--no-such-option"}), 2);
    EXPECT_EQ(RunGame({"--headless", "--scene", "Nowhere", "--frames", "1"}), 2);
    EXPECT_EQ(RunGame({"--help"}), 0);
}

TEST_F(AppEndToEndTest, QuitBySignalKeepsTheTouchedRecords) {
    // SIGHUP: the terminal that started the game was closed.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        // A folder for each signal, so records saved under one cannot make the check for the next
        // one pass.
        const fs::path data = dir_ / ("data-" + std::to_string(sig));
        const fs::path records = data / "Nimbal.Framework";
        {
            ProcessRunner game(ROOMSIEGE_EXECUTABLE,
                               {"--headless", "--data-dir", data.string(), "--quiet"});
            // The records are touched at start-up; give the process time to get there.
            for (int i = 0; i < 200 && !fs::exists(data); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The folder's existence shows only that start-up has begun; the extra wait lets the
            // records be touched before the signal arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            game.Signal(sig);
            // Status 0 means the game handled the signal and left by its normal exit, rather than
            // being ended by it.
            ASSERT_EQ(game.Wait(std::chrono::seconds(30)), 0) << "a clean exit";
        }
        for (const char* name : {"Game.DataSettings", "Game.DataMaster"})
            EXPECT_TRUE(fs::exists(records / name)) << name;
    }
    // The next run reads them back without complaint and saves again on a normal exit.
    EXPECT_EQ(RunGame({"--headless", "--frames", "5"}), 0);
    EXPECT_TRUE(fs::exists(dir_ / "data" / "Nimbal.Framework" / "Game.DataSettings"));
}

TEST_F(AppEndToEndTest, ASecondCopyOnTheSameDataFolderSaysSoAndExits) {
    const fs::path data = dir_ / "data";
    const fs::path said = dir_ / "second.txt";
    const std::vector<std::string> second = {"--headless", "--frames", "5", "--data-dir",
                                             data.string()};
    {
        ProcessRunner first(ROOMSIEGE_EXECUTABLE,
                            {"--headless", "--data-dir", data.string(), "--quiet"});
        // Waits up to 200 * 20 ms = 4 s for the first copy's lock file, since a second copy
        // started earlier could take the folder itself.
        for (int i = 0; i < 200 && !fs::exists(data / "roomsiege.lock"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(ProcessRunner::Run(ROOMSIEGE_EXECUTABLE, second, {}, said.string()), 2);
        std::ifstream in(said);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("already running on the data folder " + data.string()),
                  std::string::npos)
            << text;
        // Here -1 means that the second was up and the process was still running.
        EXPECT_EQ(first.Wait(std::chrono::seconds(1)), -1) << "the first copy plays on";

        // A first copy that dies (no chance to clean up) leaves the folder free.
        first.Signal(SIGKILL);
        // The killed process must be gone before the next start, or its hold on the folder could
        // still be in place.
        first.Wait(std::chrono::seconds(30));
    }
    EXPECT_EQ(ProcessRunner::Run(ROOMSIEGE_EXECUTABLE, second), 0);
    // Another folder is another player's.
    EXPECT_EQ(ProcessRunner::Run(ROOMSIEGE_EXECUTABLE, {"--headless", "--frames", "5", "--data-dir",
                                                        (dir_ / "other").string(), "--quiet"}),
              0);
}

TEST_F(AppEndToEndTest, MalformedScriptIsReportedAndTheRunFails) {
    const auto script = WriteScript(
        {{"actions", {{{"at", 0.1}, {"click", "No/SuchButton"}}, {{"at", 0.2}, {"quit", true}}}}});
    // The script is well formed, so the run starts and fails only when the click finds no button:
    // status 1, not 2. The quit action lets it end.
    EXPECT_EQ(RunGame({"--headless", "--scene", "Home", "--script", script.string()}), 1);
    std::ofstream(dir_ / "broken.json") << "{ not json";
    EXPECT_EQ(RunGame({"--headless", "--script", (dir_ / "broken.json").string()}), 2);
    // A field of the wrong type stops the run at start as well, instead of aborting mid-way.
    for (const nlohmann::json& seconds : {nlohmann::json("x"), nlohmann::json(nullptr)}) {
        const auto wrong = WriteScript(
            {{"actions",
              {{{"at", 0.1}, {"drag", {{"from", {1, 1}}, {"to", {2, 2}}, {"seconds", seconds}}}},
               {{"at", 0.2}, {"quit", true}}}}});
        EXPECT_EQ(RunGame({"--headless", "--script", wrong.string()}), 2) << seconds;
    }
}

TEST_F(AppEndToEndTest, BadNumbersStopTheGameAtStart) {
    // Each of these once hung, wrapped round or ran forever.
    const std::string data = (dir_ / "data").string();
    // The folder is given in each case because RunGame would append a second --data-dir, which
    // would spoil the case where it is empty.
    const std::vector<std::vector<std::string>> cases = {
        {"--fixed-dt", "nan", "--data-dir", data},
        {"--frames", "99999999999999999999999", "--data-dir", data},
        {"--seed", "-1", "--data-dir", data, "--frames", "1"},
        {"--data-dir", "", "--frames", "1"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> all{"--headless", "--quiet"};
        all.insert(all.end(), args.begin(), args.end());
        ProcessRunner game(ROOMSIEGE_EXECUTABLE, all);
        // The limited wait turns a game that accepts the value and keeps running into a failed
        // comparison instead of a stuck test.
        EXPECT_EQ(game.Wait(std::chrono::seconds(30)), 2) << args[0] << " " << args[1];
    }
}

}  // namespace
}  // namespace app::test
