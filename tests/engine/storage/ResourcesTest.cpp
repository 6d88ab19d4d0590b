/*
 * Builds a small assets folder on disk for each test and checks how Resources turns a name into
 * content. A name has to be well spelled, match a file either as given or with an extension added,
 * and lead to a place inside the root once links are followed. Bad names and missing files give an
 * empty optional and a log line. LogCapture counts those lines, so it must exist before the loads
 * it is to observe.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;
using test::WriteRaw;

class ResourcesTest : public testing::Test {
protected:
    ResourcesTest() : resources_(tmp_ / "assets") {
        WriteRaw(tmp_ / "assets/NimbalSdk/nimbal-service.txt", "key=value\n");
        WriteRaw(tmp_ / "assets/plain", "as given");
        WriteRaw(tmp_ / "assets/plain.txt", "txt");
        WriteRaw(tmp_ / "assets/data.json", R"({"a": [1, 2]})");
        WriteRaw(tmp_ / "assets/data.bytes", "bytes");
        WriteRaw(tmp_ / "assets/blob.bytes", "blob");
        WriteRaw(tmp_ / "assets/folder.txt", "not the folder");
        std::filesystem::create_directories(tmp_ / "assets/folder");
        // The array lacks its closing bracket, so the file is found but cannot be parsed.
        WriteRaw(tmp_ / "assets/broken.json", R"({"a": [1, 2})");
        // Lies beside the assets folder, not in it, so getting "outside" back would prove an
        // escape.
        WriteRaw(tmp_ / "secret.txt", "outside");
    }

    // Must stay declared before resources_: members are built in declaration order, and resources_
    // takes its root from this folder.
    TempFolder tmp_;
    Resources resources_;
};

TEST_F(ResourcesTest, NamesFallBackThroughTheExtensionsInOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"NimbalSdk/nimbal-service", "key=value\n"},
        {"plain", "as given"},  // the name as given wins over ".txt"
        {"plain.txt", "txt"},
        {"data", R"({"a": [1, 2]})"},  // ".json" before ".bytes"
        {"blob", "blob"},
        {"folder", "not the folder"},  // a folder of that name is not a resource
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(resources_.LoadText(name), expected) << name;
    }
}

TEST_F(ResourcesTest, MissingResourceIsLoggedAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(resources_.LoadText("NimbalSdk/absent"), std::nullopt);
    EXPECT_EQ(resources_.LoadJson("absent"), std::nullopt);
    EXPECT_EQ(log.Count("not found"), 2);

    Resources noRoot(tmp_ / "no-such-assets");
    EXPECT_EQ(noRoot.LoadText("plain"), std::nullopt);
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheAssetsFolderAreRefused) {
    const char* refused[] = {"",
                             "/etc/passwd",
                             "../secret",
                             "a/../../secret",
                             "a/..",
                             "./plain",
                             "plain/.",
                             "a//b",
                             "plain/",
                             "..\\secret",
                             "NimbalSdk\\nimbal-service"};
    LogCapture log;
    for (const char* name : refused) {
        EXPECT_FALSE(Resources::IsValidName(name)) << name;
        EXPECT_EQ(resources_.LoadText(name), std::nullopt) << name;
    }
    // Each name goes through both IsValidName and LoadText, yet exactly one "refused" line per
    // name is expected.
    EXPECT_EQ(log.Count("refused"), static_cast<int>(std::size(refused)));
    // The explicit length 7 keeps the NUL and the x in the view; taken from the literal alone, the
    // view would end at "plain".
    EXPECT_FALSE(Resources::IsValidName(std::string_view("plain\0x", 7)));
    EXPECT_TRUE(Resources::IsValidName("NimbalSdk/nimbal-service"));
    EXPECT_TRUE(Resources::IsValidName("a..b/c.json"));
}

TEST_F(ResourcesTest, LinksPointingOutsideTheAssetsFolderAreRefused) {
    std::filesystem::create_symlink(tmp_ / "secret.txt", tmp_ / "assets/escape.txt");
    // "up" leads back to the parent of assets, so "up/secret" is a well-spelled name that still
    // reaches secret.txt.
    std::filesystem::create_directory_symlink(tmp_.path(), tmp_ / "assets/up");
    LogCapture log;
    EXPECT_EQ(resources_.LoadText("escape"), std::nullopt);
    EXPECT_EQ(resources_.LoadText("up/secret"), std::nullopt);
    EXPECT_EQ(log.Count("outside the assets folder"), 2);

    std::filesystem::create_symlink(tmp_ / "assets/plain", tmp_ / "assets/alias");
    EXPECT_EQ(resources_.LoadText("alias"), "as given") << "links inside the folder are fine";
}

TEST_F(ResourcesTest, LoadJsonParsesOrReportsTheFault) {
    const auto data = resources_.LoadJson("data");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ((*data)["a"][1], 2);

    LogCapture log;
    EXPECT_EQ(resources_.LoadJson("broken"), std::nullopt);
    // "blob" resolves to blob.bytes, whose content is plain text, so it fails in the parser and
    // not in the search.
    EXPECT_EQ(resources_.LoadJson("blob"), std::nullopt);
    EXPECT_EQ(log.Count("is not valid JSON"), 2);
}

TEST_F(ResourcesTest, RootCanBeSwitchedForTests) {
    WriteRaw(tmp_ / "other/plain.txt", "other root");
    // The new root holds just plain.txt, so a hit on the old root's "plain" would give "as given"
    // instead.
    resources_.SetRoot(tmp_ / "other");
    EXPECT_EQ(resources_.LoadText("plain"), "other root");
}

}  // namespace
}  // namespace engine
