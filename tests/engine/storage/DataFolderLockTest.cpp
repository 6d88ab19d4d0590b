/*
 * Checks that a data folder has one lock holder at a time and that the lock ends with its holder,
 * whether it is released or its process is killed. Two tests fork a child and use a pipe to learn
 * when the child has reached the state under test, so no sleeps or timing guesses are needed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/storage/DataFolderLock.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

using Outcome = DataFolderLock::Outcome;
using test::TempFolder;

TEST(DataFolderLockTest, OneHolderAtATimeUntilItLetsGo) {
    TempFolder tmp;
    auto first = DataFolderLock::TryAcquire(tmp.path());
    ASSERT_EQ(first.outcome, Outcome::Acquired) << first.reason;
    EXPECT_EQ(first.lock->file(), tmp / DataFolderLock::kFileName);

    // A second holder (another open of the file, as another process makes) is refused.
    const auto second = DataFolderLock::TryAcquire(tmp.path());
    EXPECT_EQ(second.outcome, Outcome::HeldElsewhere);
    EXPECT_FALSE(second.lock);
    EXPECT_NE(second.reason.find(DataFolderLock::kFileName), std::string::npos);

    first.lock.reset();
    // The result is a temporary, so this lock is released again at the end of the statement.
    EXPECT_EQ(DataFolderLock::TryAcquire(tmp.path()).outcome, Outcome::Acquired)
        << "released with its holder; the file left behind blocks nobody";
}

TEST(DataFolderLockTest, AProcessThatDiesReleasesTheFolder) {
    TempFolder tmp;
    // The child sends one byte once it has tried to take the lock. Without that the parent could
    // try first and win.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The lock lives in the child until SIGKILL, which runs no destructors, so the release has
        // to come from the system closing the process's files.
        auto held = DataFolderLock::TryAcquire(tmp.path());
        const char ok = held.outcome == Outcome::Acquired ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();  // until killed
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    EXPECT_EQ(DataFolderLock::TryAcquire(tmp.path()).outcome, Outcome::HeldElsewhere);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The child has been waited for by now, so its files are closed before this attempt.
    EXPECT_EQ(DataFolderLock::TryAcquire(tmp.path()).outcome, Outcome::Acquired);
}

TEST(DataFolderLockTest, ProgramsStartedByTheHolderDoNotKeepTheLock) {
    TempFolder tmp;
    auto held = DataFolderLock::TryAcquire(tmp.path());
    ASSERT_EQ(held.outcome, Outcome::Acquired);
    // The pipe closes in the child when exec succeeds (close-on-exec): read waits for it.
    int execed[2];
    ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(execed[1]);
    char none = 0;
    // A result of 0 is end of file: the parent has closed its own write end, and the child's copy
    // closes on exec.
    EXPECT_EQ(::read(execed[0], &none, 1), 0);
    ::close(execed[0]);
    // The started program still has most of its 30 seconds to run, so an inherited lock would
    // still be held at the next attempt.
    held.lock.reset();
    EXPECT_EQ(DataFolderLock::TryAcquire(tmp.path()).outcome, Outcome::Acquired)
        << "the started program did not inherit the lock";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(DataFolderLockTest, AMissingFolderIsUnavailableWithAReason) {
    TempFolder tmp;
    // A folder that cannot be opened is told apart from one that is locked, and it is not created
    // on the way.
    const auto result = DataFolderLock::TryAcquire(tmp / "no/such/folder");
    EXPECT_EQ(result.outcome, Outcome::Unavailable);
    EXPECT_FALSE(result.lock);
    EXPECT_NE(result.reason.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace engine
