/*
 * Writes files through AtomicFile into temporary folders and checks that a write either replaces
 * the target completely or leaves the old content in place. Data goes to a temporary file beside
 * the target and is then renamed over it, so the tests look at both the target and TempPathFor.
 * Failures are produced in two ways: ScopedWriteFault breaks a chosen stage, and real file system
 * obstacles such as links, folders and permissions do the rest. LogCapture counts the messages to
 * show which failures are reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/ScopedWriteFault.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

using test::ReadRaw;
using test::ScopedWriteFault;
using test::TempFolder;
using test::WriteRaw;

TEST(AtomicFileTest, WritesBytesIntoNewFoldersAndReplacesOldContent) {
    TempFolder tmp;
    const auto file = tmp / "a/b/save.bin";
    const std::array<std::byte, 4> bytes{std::byte{0}, std::byte{0xFF}, std::byte{'\n'},
                                         std::byte{0}};

    ASSERT_TRUE(AtomicFile::Write(file, bytes));
    // The length is given because the text holds zero bytes, and a plain literal would be cut at
    // the first one, which is the very first byte.
    EXPECT_EQ(AtomicFile::Read(file), std::string("\0\xFF\n\0", 4));

    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("second")));
    EXPECT_EQ(AtomicFile::Read(file), "second");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(file)));

    // Empty content is valid: reading it back gives an empty string, not std::nullopt.
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view{}));
    EXPECT_EQ(AtomicFile::Read(file), "");
}

TEST(AtomicFileTest, ReadGivesNothingForMissingFilesFoldersPipesAndOversizedFiles) {
    TempFolder tmp;
    WriteRaw(tmp / "big.txt", std::string(100, 'x'));
    LogCapture log;

    EXPECT_EQ(AtomicFile::Read(tmp / "missing.txt"), std::nullopt);
    EXPECT_EQ(AtomicFile::Read(tmp / "missing/deeper.txt"), std::nullopt);
    EXPECT_TRUE(log.lines().empty()) << "a missing file is normal and is left to the caller";

    EXPECT_EQ(AtomicFile::Read(tmp.path()), std::nullopt);
    // Opening a pipe for reading normally blocks until somebody writes to it, so without the
    // refusal this test would hang.
    ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(AtomicFile::Read(tmp / "pipe"), std::nullopt) << "a pipe is refused, not waited on";
    // The limit is inclusive: 100 bytes are refused at 99 and accepted at 100.
    EXPECT_EQ(AtomicFile::Read(tmp / "big.txt", 99), std::nullopt);
    EXPECT_EQ(AtomicFile::Read(tmp / "big.txt", 100), std::string(100, 'x'));
    // The three are the folder, the pipe and the file over its limit.
    EXPECT_EQ(log.Count("cannot read"), 3);
}

// Turns the stage into the test name suffix. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique within the suite.
std::string StageName(const testing::TestParamInfo<AtomicFile::Stage>& info) {
    switch (info.param) {
        case AtomicFile::Stage::CreateTemp:
            return "CreateTemp";
        case AtomicFile::Stage::WriteData:
            return "WriteData";
        case AtomicFile::Stage::SyncData:
            return "SyncData";
        case AtomicFile::Stage::Rename:
            return "Rename";
    }
    return "Unknown";
}

class AtomicFileFaultTest : public testing::TestWithParam<AtomicFile::Stage> {};

TEST_P(AtomicFileFaultTest, FailedWriteKeepsOldFileAndCleansUp) {
    TempFolder tmp;
    const auto file = tmp / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("old")));

    LogCapture log;
    {
        // The fault lasts until the end of this block, so the same write made after it can succeed
        // and show that a failure leaves nothing behind to block a retry.
        ScopedWriteFault fault(GetParam());
        EXPECT_FALSE(AtomicFile::Write(file, std::string_view("new")));
    }
    EXPECT_EQ(log.Count("previous file is kept"), 1);
    EXPECT_EQ(AtomicFile::Read(file), "old");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(file)));

    EXPECT_TRUE(AtomicFile::Write(file, std::string_view("new")));
    EXPECT_EQ(AtomicFile::Read(file), "new");
}

INSTANTIATE_TEST_SUITE_P(EveryStage, AtomicFileFaultTest,
                         testing::Values(AtomicFile::Stage::CreateTemp,
                                         AtomicFile::Stage::WriteData, AtomicFile::Stage::SyncData,
                                         AtomicFile::Stage::Rename),
                         StageName);

TEST(AtomicFileTest, StaleTempFileFromACrashIsReplaced) {
    TempFolder tmp;
    const auto file = tmp / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("old")));
    // Imitates a process that died before the rename: the target is whole and the temporary file
    // is cut off. Reading must look at the target alone, and the next write must get past the
    // leftover.
    WriteRaw(AtomicFile::TempPathFor(file), "{\"half writ");

    EXPECT_EQ(AtomicFile::Read(file), "old");
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("new")));
    EXPECT_EQ(AtomicFile::Read(file), "new");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(file)));
}

TEST(AtomicFileTest, StaleTempLinkIsNotFollowed) {
    TempFolder tmp;
    const auto file = tmp / "prefs.json";
    const auto victim = tmp / "victim.txt";
    WriteRaw(victim, "precious");
    // If the write opened the temporary name through this link, it would overwrite the victim. The
    // link itself has to be replaced instead.
    std::filesystem::create_symlink(victim, AtomicFile::TempPathFor(file));

    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("new")));
    EXPECT_EQ(ReadRaw(victim), "precious");
    EXPECT_EQ(AtomicFile::Read(file), "new");
}

TEST(AtomicFileTest, UnwritableLocationsFailWithoutTouchingTheOldFile) {
    TempFolder tmp;
    LogCapture log;

    // The folder that should hold the file is a file.
    WriteRaw(tmp / "notAFolder", "x");
    EXPECT_FALSE(AtomicFile::Write(tmp / "notAFolder/save.json", std::string_view("new")));
    EXPECT_EQ(ReadRaw(tmp / "notAFolder"), "x");

    // The temporary name is taken by a folder that cannot be cleared.
    const auto file = tmp / "save.json";
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("old")));
    // Putting a file below the temporary name makes that name a folder with content, which cannot
    // be unlinked like a stale file.
    WriteRaw(AtomicFile::TempPathFor(file) / "inside", "y");
    EXPECT_FALSE(AtomicFile::Write(file, std::string_view("new")));
    EXPECT_EQ(AtomicFile::Read(file), "old");

    // The target is a folder.
    std::filesystem::create_directories(tmp / "folder");
    // A file cannot be renamed over a folder, so this fails late, after the temporary file exists;
    // the check below makes sure it was removed again.
    EXPECT_FALSE(AtomicFile::Write(tmp / "folder", std::string_view("new")));
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "folder"));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(tmp / "folder")));

    // One message for each of the three failed writes, and none for the successful one in between.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(AtomicFileTest, ReadOnlyFolderKeepsTheOldFile) {
    TempFolder tmp;
    const auto folder = tmp / "locked";
    const auto file = folder / "save.json";
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("old")));
    // Without write permission no entry can be created or renamed in the folder, while read and
    // execute still let the old file be opened.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root passes permission checks, so the write would succeed and the test would prove nothing.
    // Permissions are put back before skipping so that the temporary folder can be deleted.
    if (::access(folder.c_str(), W_OK) == 0) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "folder permissions are not enforced for this user (root)";
    }

    LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(file, std::string_view("new")));
    EXPECT_EQ(log.Count("Permission denied"), 1);
    EXPECT_EQ(AtomicFile::Read(file), "old");
    // Restored before tmp goes out of scope, because files in a folder without write permission
    // cannot be removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(file)));
}

}  // namespace
}  // namespace engine
