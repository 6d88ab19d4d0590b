/*
 * Resolves the folder for saved data in its two forms, a path given by the caller and the per-user
 * default, and checks that the result is absolute and exists on disk, or is empty when it cannot
 * be made. Two tests change state of the whole process, the working directory and an environment
 * variable, and put it back before asserting.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/storage/DataFolder.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;
using test::WriteRaw;

TEST(DataFolderTest, ExplicitFolderIsCreatedAndUsed) {
    TempFolder tmp;
    const auto folder = DataFolder::Resolve(tmp / "data/dir");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, tmp / "data/dir");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(DataFolderTest, RelativeFolderIsMadeAbsolute) {
    TempFolder tmp;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    const auto folder = DataFolder::Resolve(std::filesystem::path("rel/./data"));
    // Restored before the ASSERT, which returns from the test on failure and would leave later
    // tests in a deleted folder.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, tmp / "rel/data");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(DataFolderTest, UnusableFolderGivesNothing) {
    TempFolder tmp;
    WriteRaw(tmp / "file", "x");
    EXPECT_EQ(DataFolder::Resolve(tmp / "file"), std::nullopt);
    EXPECT_EQ(DataFolder::Resolve(tmp / "file/below"), std::nullopt);
}

TEST(DataFolderTest, DefaultIsThePerUserFolderForTheAppNames) {
    TempFolder tmp;
    const char* old = ::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer from getenv. Afterwards old serves
    // just to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
    const auto folder = DataFolder::Resolve(std::nullopt, "TestOrg", "TestApp");
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, tmp / "TestOrg/TestApp");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

}  // namespace
}  // namespace engine
