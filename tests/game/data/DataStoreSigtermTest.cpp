/*
 * Runs the store probe as a real process, ends it with SIGTERM, and starts a second one on the
 * same folder to see what was saved. Probe owns the child and the read end of its output pipe; the
 * test waits for a line, sends the signal and collects the exit status through it. The two runs
 * share nothing but the data folder, so the values printed by the second must come from disk.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "DataTestSupport.h"

namespace game::test {
namespace {

/// A probe process whose standard output the test reads.
class Probe {
public:
    // If pipe() or fork() fails, pid_ stays or becomes -1 and started() answers false, so tests
    // check that before anything else. A failed exec ends the child with status 127 through _exit,
    // which skips the exit handlers copied from the test process.
    Probe(const fs::path& dataDir, const char* mode) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(ROOMSIEGE_DATA_PROBE, ROOMSIEGE_DATA_PROBE, dataDir.c_str(),
                    ROOMSIEGE_ASSETS_DIR, mode, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now; while it stayed open, read() could
        // not report the end of output after the child exits.
        out_ = fds[0];
    }
    ~Probe() {
        // A child that is still running is killed and reaped, so a failed assertion leaves no
        // process behind. Once Wait() has reaped it, the pid may belong to another process and
        // must not be signalled.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    /// Reads output until a full line arrives or `timeout` passes; "" on timeout or end.
    std::string ReadLine(std::chrono::seconds timeout) {
        // The deadline is fixed once, so a line that arrives in several pieces does not get the
        // full timeout for each piece.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                // Bytes after the newline stay buffered for the next call.
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // This must come before poll(), which takes a negative timeout as "wait forever".
            if (left.count() <= 0) return {};
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[256];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return {};
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    void Signal(int sig) { ::kill(pid_, sig); }

    /// The exit status, or -1 when the process did not end normally within `timeout`.
    int Wait(std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            // WNOHANG makes waitpid return at once, so the loop can keep to its deadline by
            // looking every 10 ms.
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exited_ = true;
                // Death by a signal gives -1, the same as a timeout, but exited_ is set only here,
                // where the child has been reaped.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    bool started() const { return pid_ > 0 && out_ >= 0; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string buffer_;
};

TEST(DataStoreEndToEnd, ARunQuitWithSigtermLeavesItsRecordsForTheNextRun) {
    TempFolder data;
    {
        Probe run(data.path(), "write");
        ASSERT_TRUE(run.started());
        // The probe prints "ready" after installing its signal handlers and setting its values, so
        // waiting for it keeps the signal from arriving too early.
        ASSERT_EQ(run.ReadLine(std::chrono::seconds(20)), "ready");
        run.Signal(SIGTERM);
        // The probe gives 3 if its frames run out unasked, but 15000 frames with 2 ms sleeps take
        // at least 30 seconds, longer than this wait.
        ASSERT_EQ(run.Wait(std::chrono::seconds(20)), 0) << "the run ends cleanly on SIGTERM";
    }
    for (const char* file : {"Game.DataLevel", "Game.DataResource", "Game.DataSettings",
                             "Game.DataSkin", "Game.DataTutorial"})
        EXPECT_TRUE(fs::is_regular_file(data.path() / "Nimbal.Framework" / file)) << file;

    Probe next(data.path(), "read");
    ASSERT_TRUE(next.started());
    const std::string line = next.ReadLine(std::chrono::seconds(20));
    ASSERT_EQ(next.Wait(std::chrono::seconds(20)), 0);
    EXPECT_EQ(nlohmann::json::parse(line), (nlohmann::json{{"gem", 123},
                                                           {"ticket", 7},
                                                           {"level", 4},
                                                           {"soundVolume", 0.0},
                                                           {"completeTut", true},
                                                           {"skinSelect", "Iron"},
                                                           {"ownsIron", true}}));
}

}  // namespace
}  // namespace game::test
