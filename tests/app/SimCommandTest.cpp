/*
 * Checks the executable's `sim` command from outside, as a shell user would meet it: by exit
 * status, lines on stdout and text on stderr. Most tests go through one helper that builds a shell
 * command, waits for it to end and hands back all three, so a test asserts the status and line
 * count before it indexes the output. The last test opens its own pipe, because its run is far too
 * long to wait for. The helper's stderr file is named by process id alone, so calls within one
 * process must follow one another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace app::test {
namespace {

namespace fs = std::filesystem;

struct Result {
    // Stays -1 when the command could not be started or its shell did not exit normally, which no
    // test accepts as a result.
    int status = -1;
    std::vector<std::string> out;  // stdout lines
    std::string err;
};

/// Runs `roomsiege sim <args>` and collects its exit status, output lines and error text.
/// With `tmpDir`, the run's temporary folder is that one (so a test can watch what it leaves).
Result Sim(const std::vector<std::string>& args, const fs::path& tmpDir = {}) {
    // Kept in this process's own temporary folder, not in `tmpDir`, so that it never mixes with
    // what the run leaves there.
    const fs::path errFile =
        fs::temp_directory_path() / ("roomsiege-simtest-" + std::to_string(::getpid()) + ".err");
    std::string command;
    // Set as a prefix of the command, the variable reaches the child only and this process keeps
    // its own.
    if (!tmpDir.empty()) command = "TMPDIR='" + tmpDir.string() + "' ";
    command += std::string(ROOMSIEGE_EXECUTABLE) + " sim";
    // The quotes let empty values and names with spaces arrive as single arguments; an argument
    // must not itself contain a single quote.
    for (const auto& a : args) command += " '" + a + "'";
    command += " 2>'" + errFile.string() + "'";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    // The pipe has been read to its end by now, so the child cannot block on a full one. This
    // waits for the child to end, which is why stderr is read only afterwards.
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) result.out.push_back(line);
    std::ifstream errIn(errFile);
    result.err.assign(std::istreambuf_iterator<char>(errIn), {});
    fs::remove(errFile);
    return result;
}

// Counts direct entries whose name begins with the prefix. The tests' own "roomsiege-simtest-"
// names do not match, as a "t" stands where the prefix has its last dash.
size_t SimDataFolders(const fs::path& dir) {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("roomsiege-sim-", 0) == 0) ++n;
    return n;
}

TEST(SimCommandTest, PlaysOneNightPerSeedAndSummarises) {
    // A private temporary folder: other tests' runs may be using the shared one meanwhile.
    const fs::path tmp =
        fs::temp_directory_path() / ("roomsiege-simtest-tmp-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const Result r = Sim({"--night", "1", "--seeds", "2"}, tmp);
    ASSERT_EQ(r.status, 0) << r.err;
    // One line for each of the two seeds, then the summary.
    ASSERT_EQ(r.out.size(), 3u) << r.err;
    EXPECT_EQ(r.out[0].rfind("night 1 seed 1: ", 0), 0u) << r.out[0];
    EXPECT_EQ(r.out[1].rfind("night 1 seed 2: ", 0), 0u) << r.out[1];
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(r.out[static_cast<size_t>(i)].find(" s in play, bosses "), std::string::npos);
        EXPECT_NE(r.out[static_cast<size_t>(i)].find(" towers"), std::string::npos);
    }
    EXPECT_EQ(r.out[2].rfind("night 1: 2 runs, ", 0), 0u) << r.out[2];
    EXPECT_EQ(SimDataFolders(tmp), 0u) << "each run's data folder is deleted";
    fs::remove_all(tmp);
}

TEST(SimCommandTest, JsonLinesAreTheSameRunsAndReplayExactly) {
    const Result a = Sim({"--night", "1", "--seed", "5", "--json"});
    // Naming the player here and not in the first run makes the final comparison cover two things:
    // "auto" is the default, and the seed gives identical output.
    const Result b = Sim({"--night", "1", "--seed", "5", "--json", "--player", "auto"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(a.out.size(), 2u);
    const auto run = nlohmann::json::parse(a.out[0]);
    const auto summary = nlohmann::json::parse(a.out[1]);
    EXPECT_EQ(run["type"], "run");
    EXPECT_EQ(run["seed"], 5);
    EXPECT_TRUE(run["outcome"] == "win" || run["outcome"] == "lose" || run["outcome"] == "timeout");
    EXPECT_GT(run["bossesTotal"].get<int>(), 0);
    EXPECT_EQ(summary["type"], "summary");
    EXPECT_EQ(summary["runs"], 1);
    EXPECT_EQ(a.out, b.out) << "a seed replays the same night";
}

TEST(SimCommandTest, BoostersInStockAreUsedByTheAutoPlayer) {
    // Counts stderr lines that end in "] " and the kind. The bracket and the newline pin both
    // ends, so a longer name or a kind followed by more text is not counted.
    const auto uses = [](const Result& r, const char* kind) {
        int n = 0;
        for (size_t at = r.err.find(std::string("] ") + kind + "\n"); at != std::string::npos;
             at = r.err.find(std::string("] ") + kind + "\n", at + 1))
            ++n;
        return n;
    };
    // The same night and seed without stock is the control: it must show no uses, so those in the
    // other run come from `--boosters`.
    const Result none = Sim({"--night", "6", "--seed", "2", "--verbose"});
    const Result some = Sim({"--night", "6", "--seed", "2", "--verbose", "--boosters",
                             "FreezeAllBoss:2,Lightning,ProtectDoor:1,DoubleDamage:1"});
    ASSERT_EQ(none.status, 0) << none.err;
    ASSERT_EQ(some.status, 0) << some.err;
    for (const char* kind : {"FreezeAllBoss", "DoubleDamage", "Lightning", "ProtectDoor"}) {
        EXPECT_EQ(uses(none, kind), 0) << kind;
        EXPECT_GE(uses(some, kind), 1) << kind;
    }
    EXPECT_LE(uses(some, "FreezeAllBoss"), 2) << "never more than the stock";
    // Lightning was given without a count, which is held to mean one.
    EXPECT_LE(uses(some, "Lightning"), 1);
}

TEST(SimCommandTest, BadArgumentsGetOneMessageAndStatus2) {
    // Beyond unknown names, these cover no arguments at all, `--seed` together with `--seeds`,
    // empty values, trailing characters as in "1.5" and "0x10", and numbers out of range:
    // 18446744073709551616 is 2^64, one more than 64 unsigned bits hold.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--night", "0"},
        {"--night", "999"},
        {"--night", "1", "--seeds", "0"},
        {"--night", "1", "--seeds", "2", "--seed", "3"},
        {"--night", "1", "--player", "robot"},
        {"--night", "1", "--skin", "Nobody At All"},
        {"--night", "1", "--skills", "DoorHP,Flying"},
        {"--night", "1", "--skills", "None"},
        {"--night", "1", "--boosters", "Freeze"},
        {"--night", "1", "--boosters", "Lightning:two"},
        {"--night", "1", "--boosters", "ProtectDoor:-1"},
        {"--night", "one"},
        {"--night", "1.5"},
        {"--night", "1", "--seed", "-1"},
        {"--night", "1", "--seed", "18446744073709551616"},
        {"--night", "1", "--seed", ""},
        {"--night", "1", "--seeds", "0x10"},
        {"--night", "1", "--seeds", "99999999999999999999999"},
        {"--night", "1", "--skin", ""},
        {"--night", "1", "--player", ""},
        {"--night", "1", "--skills", ""},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        const Result r = Sim(args);
        EXPECT_EQ(r.status, 2) << shown;
        // A refusal must come before any night has printed a line.
        EXPECT_TRUE(r.out.empty()) << shown;
        EXPECT_NE(r.err.find("roomsiege sim: "), std::string::npos) << shown << "\n" << r.err;
    }
}

TEST(SimCommandTest, NumbersAreDecimal) {
    const Result r = Sim({"--night", "01", "--seed", "010", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    const auto run = nlohmann::json::parse(r.out[0]);
    EXPECT_EQ(run["night"], 1);
    // Read as octal, "010" would give 8.
    EXPECT_EQ(run["seed"], 10);
}

TEST(SimCommandTest, ABillionSeedsStartAtOnce) {
    // The runs stream: the first line comes after one night, however many seeds are asked for
    // (the listing of a billion seeds used to run out of memory first). `head` ends the run.
    const std::string command = std::string(ROOMSIEGE_EXECUTABLE) +
                                " sim --night 1 --seeds 1000000000 2>/dev/null | head -n 1";
    // `Sim` would read until the run ended. Here `head` leaves after one line, and the run's next
    // write to the closed pipe stops it.
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512] = {};
    const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    // Asserted only after the pipe is closed, so a failure leaves no child behind.
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(line).rfind("night 1 seed 1: ", 0), 0u) << line;
}

}  // namespace
}  // namespace app::test
