// Trials of the player's record store against what players' devices do to it.
//
//   roomsiege_record_trials kill [TRIALS] [SEED] [DIR]
//       SIGKILL a process that saves the records over and over at a random moment (half the
//       trials), or a few milliseconds after asking it to quit (the quit save; the other half).
//       After each kill every record must decode, hold one whole generation (the old or the new
//       one, never a mix), keep the field it does not know, and nothing else may appear.
//   roomsiege_record_trials damaged [DIR]
//       Starts the store over damaged files (truncated, random, empty, huge, wrong field types,
//       deep nesting, impossible lengths, a folder in place of a file, out-of-range values, a
//       newer version), over an unwritable data folder and over a full one (the last two need
//       root for a small tmpfs; skipped with a note otherwise).
//
// Prints one line per failed check and a summary; exit status 0 when every check passed.
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TrialRecords.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/BDataHelper.h"
#include "game/data/BDataRegistry.h"
#include "game/data/BDataSerializer.h"

namespace trials {
namespace {

using Clock = std::chrono::steady_clock;

// Counts over the whole run. RunKill and RunDamaged turn it into the exit status, and RunDamaged
// also compares it before and after a row to print "ok" or "FAILED".
int failures = 0;

// Flushes at once, so a failure is visible during a long run and is not lost if the run is
// stopped.
void Fail(const std::string& what) {
    ++failures;
    std::printf("FAIL %s\n", what.c_str());
    std::fflush(stdout);
}

// --- child processes -------------------------------------------------------------------------

void Say(const std::string& line) {
    // The newline is what Child::Line splits on. Writing straight to the descriptor leaves nothing
    // in a stdio buffer, so a line that was said still reaches the parent when SIGKILL follows.
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
}

/// Loads every record, then saves generation after generation until killed.
[[noreturn]] void ChurnChild(const fs::path& dir, std::int64_t start) {
    engine::Engine eng{engine::EngineConfig{.seed = 1, .dataPath = dir}};
    UseTrialCatalogue();
    TouchAll();
    // The parent starts its random wait at this line, so the time spent on starting and loading
    // does not eat into it.
    Say("ready");
    for (std::int64_t g = start;; ++g) {
        Apply(g);
        // Even generations are saved by a direct call and odd ones by pausing the engine, so kills
        // fall into both ways of saving.
        if (g % 2 == 0) {
            game::BDataHelper::SaveAll();
        } else {
            eng.NotifyPause(true);
            eng.NotifyPause(false);
        }
        // Said only after the save has returned. A parent that read g knows generation g is whole
        // on disk, and that at most g + 1 has been begun.
        Say(std::to_string(g));
    }
}

/// Loads every record, sets generation `start`, then waits for a quit signal and saves on quit.
[[noreturn]] void QuitChild(const fs::path& dir, std::int64_t start) {
    engine::Engine eng{engine::EngineConfig{.seed = 1, .dataPath = dir}};
    UseTrialCatalogue();
    engine::Application::InstallSignalHandlers();
    // Generation `start` is set before "ready" but not yet saved, so the save on quitting is what
    // should bring it to disk.
    Apply(start);
    Say("ready");
    while (!eng.quitRequested()) {
        eng.Step(0.02);
        ::usleep(200);
    }
    // The parent takes this line as proof that the quit save had finished; if it never arrives,
    // the trial counts as cut short.
    Say("quit");
    // Ends without running destructors, so the engine object cannot write to the folder again
    // after "quit" was said.
    std::_Exit(0);
}

/// Loads every record (optionally sets generation `apply`), prints what each holds and the log
/// lines naming a record, then quits (which saves).
[[noreturn]] void OpenChild(const fs::path& dir, std::int64_t apply) {
    nlohmann::json report;
    {
        engine::LogCapture log;
        engine::Engine eng{engine::EngineConfig{.seed = 1, .dataPath = dir}};
        UseTrialCatalogue();
        TouchAll();
        nlohmann::json records = nlohmann::json::object();
        // Collected before Apply, so the report shows what was read from disk and not the new
        // generation.
        for (game::BDataRecord* record : game::BDataRegistry::live())
            records[std::string(record->fullTypeName())] = record->ToJson();
        report["records"] = records;
        if (apply >= 0) Apply(apply);
        eng.Quit();
        // Gathered after Quit, so lines logged while saving are in the report as well as those
        // from loading.
        nlohmann::json lines = nlohmann::json::array();
        for (const std::string& line : log.lines())
            if (line.find("Game.Data") != std::string::npos) lines.push_back(line);
        report["log"] = lines;
    }
    // The negative indent keeps the report on one line, as Child::Line needs. Bytes that are not
    // valid UTF-8, which damaged files can bring in, are replaced, because dump would otherwise
    // throw.
    Say(report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    std::_Exit(0);
}

/// A forked child whose standard output is read through a pipe.
class Child {
public:
    explicit Child(const std::function<void()>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        // The child's answers go into the pipe, and stderr goes to /dev/null so that complaints
        // about damaged files do not flood the trial's own output. body() normally leaves by
        // itself through _Exit.
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            engine::InitLogging();  // log lines to stderr: stdout carries the child's answers
            body();
            std::_Exit(0);
        }
        ::close(fds[1]);
        // The parent keeps only the read end. Were its copy of the write end still open, reading
        // would never report the end after the child's death, and Line would sit out its full
        // timeout.
        out_ = fds[0];
    }
    ~Child() {
        // Once the child has been waited for, its process number may belong to another process, so
        // it must not be signalled again.
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    // A copy would have two destructors killing the same process and closing the same descriptor.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// The next whole line, or nullopt at the end or after `timeout`.
    std::optional<std::string> Line(std::chrono::milliseconds timeout) {
        // The deadline is fixed once for the call, so output that trickles in without a newline
        // cannot stretch the wait.
        const auto deadline = Clock::now() + timeout;
        while (true) {
            // One read may bring several lines, so the buffer is searched before the pipe is read
            // again. With "7\n8\n9" buffered, two calls give 7 and 8, and "9" waits for its
            // newline; if the child dies first, that unfinished line is never returned.
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    void Signal(int sig) { ::kill(pid_, sig); }
    /// Waits for the end; the exit status, or -(signal) when killed by one, or -1000 on timeout.
    int Wait(std::chrono::seconds timeout = std::chrono::seconds(60)) {
        const auto deadline = Clock::now() + timeout;
        int status = 0;
        // Asks without blocking about once every millisecond, because a blocking waitpid could not
        // keep to the timeout.
        while (Clock::now() < deadline) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                // A normal exit gives 0 or more, and a death by SIGKILL gives -9. The -1000 for a
                // timeout lies outside both ranges, so the three cannot be confused.
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return -WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1000;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string buffer_;
};

// --- kill during save ------------------------------------------------------------------------

/// Which generations each record file may hold.
using Possible = std::map<std::string, std::set<std::int64_t>>;

struct KillFigures {
    int trials = 0;
    int midSave = 0;  // trials whose kill left records of two generations or a temp file
    int quitTrials = 0;
    int quitCut = 0;  // quit trials killed before the quit save had finished
    // One whole generation, reported by the child after saving, counts as one.
    std::int64_t saves = 0;
};

/// Checks the folder after a kill; narrows `possible` to what each record holds now.
void CheckAfterKill(const fs::path& folder, int trial, Possible& possible,
                    const std::map<std::string, std::set<std::int64_t>>& allowed,
                    KillFigures& figures) {
    bool tempLeft = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // A temporary file is the expected trace of a save cut off in the middle, so it is counted
        // and not treated as a stray file.
        if (file.ends_with(".tmp")) {
            tempLeft = true;
            continue;
        }
        // The keys of `possible` are the record file names, so any other name in the folder is
        // something the store should not have left.
        if (!possible.count(file)) Fail("trial " + std::to_string(trial) + ": stray file " + file);
    }
    std::set<std::int64_t> held;
    for (const std::string& name : RecordNames()) {
        std::string error;
        const nlohmann::json stored = StoredFields(folder / name, &error);
        if (stored.is_null()) {
            Fail("trial " + std::to_string(trial) + ": " + name + " does not decode: " + error);
            continue;
        }
        std::set<std::int64_t> matches;
        // Some records may hold the same values in two generations, so several can match. All of
        // them are kept, as the file cannot tell which one it is.
        for (std::int64_t g : allowed.at(name))
            if (stored == Expected(name, g)) matches.insert(g);
        if (matches.empty()) {
            Fail("trial " + std::to_string(trial) + ": " + name +
                 " holds neither the old nor the new values: " + stored.dump());
            continue;
        }
        possible[name] = matches;
        // Only a record that fits exactly one generation takes part in the test for a mix. Eight
        // records at 12 and one at 13 make `held` {12, 13}, a save caught half way between files.
        if (matches.size() == 1) held.insert(*matches.begin());
    }
    if (tempLeft || held.size() > 1) ++figures.midSave;
}

int RunKill(int trials, unsigned seed, const fs::path& dir) {
    fs::remove_all(dir);
    const fs::path folder = dir / game::BDataHelper::s_rootFolder;
    WriteGeneration(folder, 0);
    Possible possible;
    for (const std::string& name : RecordNames()) possible[name] = {0};
    std::mt19937 random(seed);
    KillFigures figures;
    const auto began = Clock::now();

    for (int trial = 0; trial < trials; ++trial) {
        std::int64_t start = 0;
        // Takes one more than the highest generation any record may hold: if one may be at 7 or 8
        // and the rest at 7, the child starts at 9. New values are then never mistaken for a
        // leftover of an earlier trial.
        for (const auto& [name, gens] : possible) start = std::max(start, *gens.rbegin() + 1);
        const bool quit = trial % 2 == 1;
        Child child([&] {
            if (quit)
                QuitChild(dir, start);
            else
                ChurnChild(dir, start);
        });
        if (child.Line(std::chrono::seconds(20)) != "ready") {
            Fail("trial " + std::to_string(trial) + ": the child did not start");
            // Leaving the round lets the Child destructor kill and reap the process. `possible`
            // stays as it was for the next trial.
            continue;
        }
        std::map<std::string, std::set<std::int64_t>> allowed;
        if (quit) {
            ++figures.quitTrials;
            child.Signal(SIGTERM);
            // Inside the quit save (tens of milliseconds on a busy disk), sometimes after it.
            std::uniform_int_distribution<int> wait(0, 40000);
            std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
            // The child may already have ended by itself. As it has not been waited for yet, its
            // process number is still reserved and the signal cannot hit another process.
            child.Signal(SIGKILL);
            bool finished = false;
            // Reads until the pipe ends, so a "quit" written just before the kill is still found.
            while (auto line = child.Line(std::chrono::seconds(5)))
                if (*line == "quit") finished = true;
            if (!finished) ++figures.quitCut;
            // Whether or not the quit save got as far as a given record, its file may hold only
            // what it could hold before or the generation just set.
            for (const auto& [name, gens] : possible) {
                allowed[name] = gens;
                allowed[name].insert(start);
            }
        } else {
            std::uniform_int_distribution<int> wait(0, 80000);
            std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
            child.Signal(SIGKILL);
            // One below `start` means that no save was reported. The sum below then gives 0, while
            // start 9 with a last report of 11 gives 3, for 9, 10 and 11.
            std::int64_t reported = start - 1;
            while (auto line = child.Line(std::chrono::seconds(5))) reported = std::stoll(*line);
            figures.saves += reported - start + 1;
            for (const auto& [name, gens] : possible) {
                // After a report every record is at least at that generation, and the following
                // save may have replaced some of them. Without one, the first save may have been
                // cut anywhere, so the earlier generations remain possible too.
                if (reported >= start)
                    allowed[name] = {reported, reported + 1};
                else {
                    allowed[name] = gens;
                    allowed[name].insert(start);
                }
            }
        }
        // Waits for the process to be gone before the folder is read, so no write of the child can
        // change it during the checks.
        child.Wait();
        CheckAfterKill(folder, trial, possible, allowed, figures);
        ++figures.trials;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf(
        "kill during save: %d trials (%d during repeated saves, %d around the quit save), "
        "%d left a save half done (records of two generations or a temporary file), %d quit "
        "saves cut short, %lld saves of all nine records completed; %d failures; %.1f s\n",
        figures.trials, figures.trials - figures.quitTrials, figures.quitTrials, figures.midSave,
        figures.quitCut, static_cast<long long>(figures.saves), failures, seconds);
    return failures == 0 ? 0 : 1;
}

// --- damaged files ---------------------------------------------------------------------------

nlohmann::json RunOpen(const fs::path& dir, std::int64_t apply, int& status) {
    // The line is read before waiting for the end. A report larger than the pipe's buffer blocks
    // the child in its write until someone reads it, so waiting first could hang until the
    // timeout.
    Child child([&] { OpenChild(dir, apply); });
    const auto line = child.Line(std::chrono::seconds(60));
    status = child.Wait();
    // No line and a line that does not parse both give null, which callers treat as a store that
    // did not start. `status` is set in either case.
    if (!line) return nullptr;
    try {
        return nlohmann::json::parse(*line);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::vector<fs::path> Copies(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(name + ".damaged-"))
            out.push_back(entry.path());
    return out;
}

// Counts lines that hold both the record's name and the word. The report must not be null: reading
// a key from a const json object requires the key to exist, so callers check for null first.
int LinesNaming(const nlohmann::json& report, const std::string& name, const char* word) {
    int n = 0;
    for (const auto& line : report["log"]) {
        const std::string text = line.get<std::string>();
        if (text.find(name) != std::string::npos && text.find(word) != std::string::npos) ++n;
    }
    return n;
}

/// How a row is expected to end.
enum class Outcome { SetAside, Defaults, Clamped, KeptNewer };

// One way of damaging a record: `damage` receives the path of an intact generation 5 file and
// changes it on disk, and `outcome` selects the checks in CheckRow.
struct Row {
    const char* what;
    Outcome outcome;
    std::function<void(const fs::path& file, const std::string& name)> damage;
};

// A record read from a file carries the extra sentinel field along, while the defaults of a fresh
// store have none, so it is taken out before the two are compared. It works on a copy, so the
// caller's fields stay whole.
nlohmann::json WithoutSentinel(nlohmann::json fields) {
    if (fields.is_object()) fields.erase("_trialSentinel");
    return fields;
}

std::string Cbor(const nlohmann::json& j) {
    const auto bytes = nlohmann::json::to_cbor(j);
    return {bytes.begin(), bytes.end()};
}

std::vector<Row> DamageRows() {
    std::vector<Row> rows;
    rows.push_back({"truncated", Outcome::SetAside, [](const fs::path& f, const std::string&) {
                        const std::string bytes = ReadAll(f);
                        WriteAll(f, bytes.substr(0, bytes.size() / 2));
                    }});
    rows.push_back({"random bytes", Outcome::SetAside, [](const fs::path& f, const std::string& n) {
                        // Seeding from the record's name gives each record its own bytes without
                        // any state shared between rows.
                        std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(n)));
                        std::string bytes(300, '\0');
                        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
                        bytes[0] = '\xff';  // never a valid first byte, whatever follows
                        WriteAll(f, bytes);
                    }});
    rows.push_back({"empty", Outcome::SetAside,
                    [](const fs::path& f, const std::string&) { WriteAll(f, ""); }});
    rows.push_back(
        {"huge (4 GiB, sparse)", Outcome::SetAside, [](const fs::path& f, const std::string&) {
             WriteAll(f, "");
             // Enlarging an empty file writes no data, so 4 GiB takes almost no disk space where
             // sparse files are supported. The shift is done in uintmax_t because the result does
             // not fit in an int.
             fs::resize_file(f, std::uintmax_t{4} << 30);
         }});
    rows.push_back(
        {"deep nesting (200,000 levels)", Outcome::SetAside,
         [](const fs::path& f, const std::string&) { WriteAll(f, std::string(200'000, '\x81')); }});
    rows.push_back(
        {"impossible length", Outcome::SetAside, [](const fs::path& f, const std::string&) {
             // The length is given explicitly because the bytes include zeros, at the first of
             // which a plain C string would end.
             WriteAll(f, std::string("\x9b\x80\0\0\0\0\0\0\0", 9));
         }});
    rows.push_back({"a folder in place of the file", Outcome::SetAside,
                    [](const fs::path& f, const std::string&) {
                        // The folder is not left empty, so that CheckRow can look for "inside" in
                        // the copy and see that it was moved with its contents.
                        fs::remove(f);
                        fs::create_directories(f / "inside");
                    }});
    rows.push_back(
        {"wrong field types", Outcome::Defaults, [](const fs::path& f, const std::string& n) {
             nlohmann::json fields = Expected(n, 5);
             // Strings become a number and everything else becomes a string, so no field keeps its
             // type. The file still decodes, which is why defaults are expected here and no
             // damaged copy.
             for (auto& [key, value] : fields.items())
                 if (key != "_trialSentinel")
                     value = value.is_string() ? nlohmann::json(1) : nlohmann::json("x");
             WriteAll(f, Cbor(fields));
         }});
    rows.push_back(
        {"out-of-range values", Outcome::Clamped, [](const fs::path& f, const std::string& n) {
             nlohmann::json fields = Expected(n, 5);
             for (auto& [key, value] : fields.items()) {
                 // Integers become -5 and floating-point values 40.0; Clamp below expects these to
                 // come back as 0 and 1.0. Text and flags are left as they are.
                 if (value.is_number_integer()) value = -5;
                 if (value.is_number_float()) value = 40.0;
             }
             WriteAll(f, Cbor(fields));
         }});
    rows.push_back({"written by a newer version", Outcome::KeptNewer,
                    [](const fs::path& f, const std::string& n) {
                        nlohmann::json fields = Expected(n, 5);
                        fields["$version"] = 9;
                        fields["_fromTheFuture"] = {{"list", {1, 2, 3}}, {"flag", true}};
                        WriteAll(f, Cbor(fields));
                    }});
    return rows;
}

/// What a record holds once `damaged` (the fields of generation 5 after a damage row) is read.
nlohmann::json Clamp(const nlohmann::json& fields) {
    nlohmann::json out = fields;
    for (auto& [key, value] : out.items()) {
        if (value.is_number_integer()) value = 0;
        if (value.is_number_float()) value = 1.0;
    }
    return out;
}

void CheckRow(const Row& row, const std::string& name, const fs::path& dir,
              const nlohmann::json& defaults, int& cases) {
    ++cases;
    const std::string label = std::string(row.what) + " / " + name;
    // Every case starts from a folder in which all records are whole at generation 5, so whatever
    // differs afterwards comes from this one damage.
    fs::remove_all(dir);
    const fs::path folder = dir / game::BDataHelper::s_rootFolder;
    WriteGeneration(folder, 5);
    const fs::path file = folder / name;
    row.damage(file, name);
    const bool folderInPlace = fs::is_directory(file);
    const std::uintmax_t beforeSize = folderInPlace ? 0 : fs::file_size(file);
    // A file above the store's own size limit is never read into memory here; its kept copy is
    // compared by size alone.
    const bool small = beforeSize <= game::BDataSerializer::kMaxFileBytes;
    const std::string before = folderInPlace || !small ? std::string() : ReadAll(file);

    int status = 0;
    const nlohmann::json report = RunOpen(dir, -1, status);
    if (status != 0 || report.is_null()) {
        Fail(label + ": the store did not start (status " + std::to_string(status) + ")");
        return;
    }
    // Damage to one file must not reach its neighbours: all other records have to come back
    // exactly as generation 5.
    for (const std::string& other : RecordNames()) {
        if (other == name) continue;
        if (report["records"][other] != Expected(other, 5))
            Fail(label + ": " + other + " changed though it was whole");
    }
    const nlohmann::json held = report["records"][name];
    switch (row.outcome) {
        case Outcome::SetAside: {
            if (held != defaults[name]) Fail(label + ": not the defaults: " + held.dump());
            if (LinesNaming(report, name, "unreadable") != 1)
                Fail(label + ": not one log line naming the record");
            const auto copies = Copies(folder, name);
            if (copies.size() != 1) {
                Fail(label + ": the damaged file was not kept");
            } else if (folderInPlace ? !fs::is_directory(copies[0] / "inside")
                       : !small      ? fs::file_size(copies[0]) != beforeSize
                                     : ReadAll(copies[0]) != before) {
                Fail(label + ": the kept copy differs from the damaged file");
            }
            break;
        }
        case Outcome::Defaults:
            if (WithoutSentinel(held) != defaults[name])
                Fail(label + ": not the defaults: " + held.dump());
            if (!Copies(folder, name).empty()) Fail(label + ": a readable file was set aside");
            break;
        case Outcome::Clamped:
            if (held != Clamp(Expected(name, 5)) && held != Expected(name, 5))
                Fail(label + ": not clamped: " + held.dump());
            break;
        case Outcome::KeptNewer: {
            // The unknown field must be held, but "$version" is not among the expected fields, so
            // it has to stay out of the record's own JSON.
            nlohmann::json expected = Expected(name, 5);
            expected["_fromTheFuture"] = {{"list", {1, 2, 3}}, {"flag", true}};
            if (held != expected) Fail(label + ": unknown fields lost: " + held.dump());
            break;
        }
    }
    // The quit saved the record: the next start reads it without a word.
    std::string error;
    const nlohmann::json stored = StoredFields(file, &error);
    if (stored.is_null()) Fail(label + ": the saved file does not decode: " + error);
    const nlohmann::json again = RunOpen(dir, -1, status);
    // The second start must hold the same values as the first and find nothing unreadable. More
    // than one copy would mean that a file was set aside again.
    if (status != 0 || again.is_null() || again["records"][name] != held ||
        LinesNaming(again, name, "unreadable") != 0 || Copies(folder, name).size() > 1)
        Fail(label + ": the next start is not clean");
}

// Returns false where mounting is not allowed, and the caller then notes the case as skipped and
// not failed. The folder is made first because a mount needs an existing place.
bool MountTmpfs(const fs::path& at, const std::string& options) {
    fs::create_directories(at);
    return ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

void CheckUnwritableFolder(const fs::path& dir, int& cases) {
    ++cases;
    const std::string name = "Game.DataResource";
    const fs::path folder = dir / game::BDataHelper::s_rootFolder;
    WriteGeneration(folder, 5);
    // The damage has to be written while the mount is still writable, so it comes before the
    // remount.
    WriteAll(folder / name, std::string(200'000, '\x81'));
    // These trials run as root, whom permission bits would not stop from writing; a read-only
    // mount does.
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m") != 0) {
        Fail("unwritable folder: cannot make the tmpfs read-only");
        return;
    }
    std::map<std::string, std::string> before;
    for (const std::string& n : RecordNames()) before[n] = ReadAll(folder / n);
    int status = 0;
    // Generation 6 gives the quit something to save. The save cannot succeed here, but the store
    // must still start, exit with 0 and leave every file byte for byte as it was.
    const nlohmann::json report = RunOpen(dir, 6, status);
    if (status != 0 || report.is_null())
        Fail("unwritable folder: the store did not start");
    else if (LinesNaming(report, name, "so it stays as it is") != 1)
        Fail("unwritable folder: no line saying the damaged file stays");
    for (const std::string& n : RecordNames())
        if (ReadAll(folder / n) != before[n]) Fail("unwritable folder: " + n + " changed");
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT, "size=4m") != 0)
        Fail("unwritable folder: cannot make the tmpfs writable again");
    // Writable again: the damaged file is set aside now and the record saves.
    RunOpen(dir, 6, status);
    // The damaged file took its sentinel with it, so the newly saved record is compared without
    // that field.
    if (Copies(folder, name).size() != 1 ||
        StoredFields(folder / name) != WithoutSentinel(Expected(name, 6)))
        Fail("unwritable folder: once writable the record is not saved beside its damaged copy");
}

void CheckFullFolder(const fs::path& dir, int& cases) {
    ++cases;
    const fs::path folder = dir / game::BDataHelper::s_rootFolder;
    WriteGeneration(folder, 5);
    {
        // Fill every free byte.
        const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        // Whole blocks fill most of the space, and single bytes then use up what is too small for
        // another block. Both loops end when write stops returning a positive count.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    int status = 0;
    const nlohmann::json report = RunOpen(dir, 6, status);
    if (status != 0 || report.is_null()) Fail("full folder: the store did not start");
    // A save that finds no room must leave the old record readable and clear away its temporary
    // file. After a kill such a file is tolerated, but here the store is still running and can
    // remove it.
    for (const std::string& n : RecordNames()) {
        if (StoredFields(folder / n) != Expected(n, 5))
            Fail("full folder: " + n + " is not the old record");
        if (fs::exists(folder / (n + ".tmp"))) Fail("full folder: a temporary file is left");
    }
    fs::remove(dir / "filler");
    RunOpen(dir, 6, status);
    // Nothing was damaged in this case, so the records must reach generation 6 with the sentinel
    // still in place.
    for (const std::string& n : RecordNames())
        if (StoredFields(folder / n) != Expected(n, 6))
            Fail("full folder: " + n + " not saved once there is room");
}

int RunDamaged(const fs::path& dir) {
    const auto began = Clock::now();
    fs::remove_all(dir);
    int status = 0;
    // Starting on an empty folder yields the default of every record, which the rows later compare
    // against.
    const nlohmann::json first = RunOpen(dir, -1, status);
    if (first.is_null()) {
        Fail("the store does not start on an empty folder");
        return 1;
    }
    nlohmann::json defaults = first["records"];
    int cases = 0;
    const std::vector<Row> rows = DamageRows();
    for (const Row& row : rows) {
        const int before = failures;
        for (const std::string& name : RecordNames()) CheckRow(row, name, dir, defaults, cases);
        std::printf("  %-32s %s\n", row.what, failures == before ? "ok" : "FAILED");
    }
    // Clears what the last row left, so that the mount point is made in a fresh folder. Both tmpfs
    // cases use that same place, one after the other.
    fs::remove_all(dir);

    std::vector<std::string> skipped;
    const fs::path mountPoint = dir / "mnt";
    if (MountTmpfs(mountPoint, "size=4m")) {
        const int before = failures;
        CheckUnwritableFolder(mountPoint, cases);
        ::umount(mountPoint.c_str());
        std::printf("  %-32s %s\n", "unwritable data folder", failures == before ? "ok" : "FAILED");
    } else {
        skipped.push_back("unwritable data folder (needs root to mount a tmpfs)");
    }
    if (MountTmpfs(mountPoint, "size=256k")) {
        const int before = failures;
        CheckFullFolder(mountPoint, cases);
        ::umount(mountPoint.c_str());
        std::printf("  %-32s %s\n", "full data folder", failures == before ? "ok" : "FAILED");
    } else {
        skipped.push_back("full data folder (needs root to mount a small tmpfs)");
    }
    fs::remove_all(dir);
    for (const std::string& s : skipped) std::printf("  skipped: %s\n", s.c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    // With ten rows, nine records and both folder cases this adds up to 92. Each skipped folder
    // case lowers the total by one, and a skip alone does not change the exit status.
    std::printf(
        "damaged files: %zu rows x %zu records + %zu folder rows = %d cases, %d failures; "
        "%.1f s\n",
        rows.size(), RecordNames().size(), 2 - skipped.size(), cases, failures, seconds);
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace trials

int main(int argc, char** argv) {
    using namespace trials;
    const std::string mode = argc > 1 ? argv[1] : "";
    // The process number in the name keeps two runs at the same time out of each other's folder.
    const fs::path base =
        fs::temp_directory_path() / ("roomsiege-trials-" + std::to_string(::getpid()));
    if (mode == "kill") {
        const int count = argc > 2 ? std::atoi(argv[2]) : 200;
        const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoll(argv[3])) : 1u;
        // A folder given here is emptied before the trials and removed after them, and the damaged
        // mode does the same with its own, so it must hold nothing worth keeping.
        const fs::path dir = argc > 4 ? fs::path(argv[4]) : base;
        const int status = RunKill(count, seed, dir);
        fs::remove_all(dir);
        return status;
    }
    if (mode == "damaged") return RunDamaged(argc > 2 ? fs::path(argv[2]) : base);
    std::fprintf(stderr,
                 "usage: roomsiege_record_trials kill [TRIALS] [SEED] [DIR]\n"
                 "       roomsiege_record_trials damaged [DIR]\n");
    // A wrong call ends with 2, so a script can tell it from a failed check, which ends with 1.
    return 2;
}
