/*
 * Checks PreferenceStore, a typed key-value store kept in a JSON file, mainly by saving with one
 * instance and reading with another. The tests cover types and defaults, when Save really writes,
 * damaged files, and writes that fail or are cut short. Faults are injected with ScopedWriteFault
 * for the length of a scope, and LogCapture counts the warnings. Each test that touches the disk
 * works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ScopedWriteFault.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

using test::ReadRaw;
using test::ScopedWriteFault;
using test::TempFolder;
using test::WriteRaw;

TEST(PreferenceStoreTest, ValuesSurviveSaveAndReopen) {
    TempFolder tmp;
    {
        PreferenceStore prefs = PreferenceStore::InFolder(tmp.path());
        // No file yet is an ordinary start with its own outcome, distinct from a corrupt file.
        EXPECT_EQ(prefs.loadOutcome(), PreferenceStore::LoadOutcome::Missing);
        prefs.SetInt("onSound", 1);
        prefs.SetInt("onMusic", 0);
        prefs.SetInt("pref_count_play", std::numeric_limits<int>::min());
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("whole", 2.0f);
        prefs.SetString("pref_time_first_open", "2024-05-01T10:00:00Z");
        // The quotes need escaping in JSON, and the last three bytes are one UTF-8 character that
        // must come back unchanged.
        prefs.SetString("NimbalSdk.Log.clientId", "c1d2 \"quoted\" \xE6\x88\xBF");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.dirty());
    }
    // The temporary file used for the write must be gone once Save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(tmp / "prefs.json.tmp"));

    PreferenceStore prefs = PreferenceStore::InFolder(tmp.path());
    EXPECT_EQ(prefs.loadOutcome(), PreferenceStore::LoadOutcome::Loaded);
    EXPECT_EQ(prefs.GetInt("onSound"), 1);
    EXPECT_EQ(prefs.GetInt("onMusic", 7), 0);
    EXPECT_EQ(prefs.GetInt("pref_count_play"), std::numeric_limits<int>::min());
    // The comparison is exact on purpose: the decimal text in the file must read back as the very
    // same float.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f) << "a whole float stays a float";
    // The number 2.0 is not offered as an int, so the default comes back instead of 2.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetString("pref_time_first_open"), "2024-05-01T10:00:00Z");
    EXPECT_EQ(prefs.GetString("NimbalSdk.Log.clientId"), "c1d2 \"quoted\" \xE6\x88\xBF");
    EXPECT_FALSE(prefs.dirty());
}

TEST(PreferenceStoreTest, TypeMismatchesAndMissingKeysGiveTheDefault) {
    TempFolder tmp;
    PreferenceStore prefs(tmp / "p.json");
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 1.5f);
    prefs.SetString("s", "7");

    // Getters never convert: the text 7 is not read as the number 7, nor is the int 5 read as a
    // float or a string.
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("i", "none"), "none");
    EXPECT_EQ(prefs.GetString("f", "none"), "none");
    EXPECT_EQ(prefs.GetInt("missing", 3), 3);
    EXPECT_EQ(prefs.GetString("missing"), "");

    // Setting another type replaces the value and its type.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST(PreferenceStoreTest, NonFiniteFloatsAreRefused) {
    TempFolder tmp;
    PreferenceStore prefs(tmp / "p.json");
    prefs.SetFloat("f", 0.5f);
    LogCapture log;
    // JSON has no form for NaN or infinity, so such a value is refused with a warning when it is
    // set. The earlier 0.5 stays under f, and g is not created.
    prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("g", std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count("non-finite"), 2);
    EXPECT_EQ(prefs.GetFloat("f"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("g"));
}

TEST(PreferenceStoreTest, DeletionsArePersisted) {
    TempFolder tmp;
    const auto file = tmp / "p.json";
    {
        PreferenceStore prefs(file);
        prefs.SetInt("onSound", 1);
        prefs.SetInt("onMusic", 1);
        prefs.SetInt("onVibration", 1);
        prefs.DeleteKey("onMusic");
        // Deleting a key that was never set does nothing and does not spoil the save.
        prefs.DeleteKey("never-set");
        EXPECT_FALSE(prefs.HasKey("onMusic"));
        ASSERT_TRUE(prefs.Save());
    }
    {
        PreferenceStore prefs(file);
        EXPECT_TRUE(prefs.HasKey("onSound"));
        EXPECT_FALSE(prefs.HasKey("onMusic"));
        EXPECT_TRUE(prefs.HasKey("onVibration"));
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("onSound"));
        ASSERT_TRUE(prefs.Save());
    }
    PreferenceStore prefs(file);
    // Saving an emptied store still writes a file, so reopening gives Loaded and not Missing.
    EXPECT_EQ(prefs.loadOutcome(), PreferenceStore::LoadOutcome::Loaded);
    EXPECT_FALSE(prefs.HasKey("onSound"));
    EXPECT_FALSE(prefs.HasKey("onVibration"));
}

TEST(PreferenceStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    TempFolder tmp;
    PreferenceStore prefs(tmp / "p.json");
    prefs.SetInt("onSound", 1);
    ASSERT_TRUE(prefs.Save());

    // From here each attempt to write fails at its first stage, so a Save that returns true proves
    // that it did not try to write.
    ScopedWriteFault everyWriteFails(AtomicFile::Stage::CreateTemp);
    prefs.SetInt("onSound", 1);  // same value: nothing to write
    EXPECT_FALSE(prefs.dirty());
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(prefs.Save());

    prefs.SetInt("onSound", 0);
    EXPECT_FALSE(prefs.Save()) << "a real write is attempted and its failure reported";
    EXPECT_TRUE(prefs.dirty()) << "the change stays pending after a failed save";
}

// Bytes for a file that must count as corrupt. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct CorruptCase {
    const char* name;
    std::string content;
};

class PreferenceStoreCorruptTest : public testing::TestWithParam<CorruptCase> {};

TEST_P(PreferenceStoreCorruptTest, CorruptFileGivesEmptyStoreAndIsKeptUntilSave) {
    TempFolder tmp;
    const auto file = tmp / "p.json";
    WriteRaw(file, GetParam().content);

    // The capture has to start before the store is built, because the warning is logged while the
    // file is loaded.
    LogCapture log;
    {
        PreferenceStore prefs(file);
        EXPECT_EQ(prefs.loadOutcome(), PreferenceStore::LoadOutcome::Corrupt);
        EXPECT_FALSE(prefs.HasKey("onSound"));
        EXPECT_EQ(log.Count("unusable"), 1);
        // The store goes out of scope with a pending change. Its destructor must not save, or the
        // user's damaged file would be overwritten without anyone asking.
        prefs.SetInt("onSound", 1);  // changed but never saved
    }
    EXPECT_EQ(ReadRaw(file), GetParam().content) << "the corrupt file is left as it was";

    PreferenceStore prefs(file);
    // This store has no changes, yet Save must write: a corrupt load counts as a reason to write,
    // unlike an unchanged good file.
    ASSERT_TRUE(prefs.Save()) << "an explicit save replaces the corrupt file even unchanged";
    EXPECT_EQ(PreferenceStore(file).loadOutcome(), PreferenceStore::LoadOutcome::Loaded);
    // What was there is moved aside first, never deleted.
    std::vector<std::filesystem::path> kept;
    // The test knows only the start of the moved file's name, so it searches the folder for it.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        if (entry.path().filename().string().starts_with("p.json.damaged-"))
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadRaw(kept.front()), GetParam().content);
}

// A file from a newer format version is treated like a damaged one. The binary row gives its
// length of 11 because the text begins with a zero byte, which would otherwise end it at once. The
// rows of 200000 brackets would exhaust the stack of a parser that recurses without a limit, and
// the last row is one byte over the size limit.
INSTANTIATE_TEST_SUITE_P(
    Contents, PreferenceStoreCorruptTest,
    testing::Values(CorruptCase{"Truncated", R"({"version": 1, "values": {"onSound": 1)"},
                    CorruptCase{"Empty", ""},
                    CorruptCase{"Binary", std::string("\0\xFF\xFE garbage", 11)},
                    CorruptCase{"NotAnObject", "[1, 2, 3]"},
                    CorruptCase{"NoVersion", R"({"values": {"onSound": 1}})"},
                    CorruptCase{"ValuesNotAnObject", R"({"version": 1, "values": [1]})"},
                    CorruptCase{"NewerVersion", R"({"version": 99, "values": {}})"},
                    CorruptCase{"DeeplyNested", std::string(200000, '[')},
                    CorruptCase{"DeeplyNestedValue",
                                R"({"version": 1, "values": {"a": )" + std::string(200000, '[')},
                    CorruptCase{"TooLarge", std::string(PreferenceStore::kMaxFileBytes + 1, ' ')}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(PreferenceStoreTest, EntriesOfUnsupportedTypeAreSkipped) {
    TempFolder tmp;
    const auto file = tmp / "p.json";
    // Five of these eight entries cannot be kept: the bool, the null, the list, 99999999999, which
    // is above the int maximum of 2147483647, and 1e300, which is above the float maximum of about
    // 3.4e38.
    WriteRaw(file, R"({"version": 1, "values": {
        "ok": 3, "flag": true, "nothing": null, "list": [1], "huge": 99999999999,
        "hugeFloat": 1e300, "negative": -4, "f": 0.25}})");

    LogCapture log;
    PreferenceStore prefs(file);
    EXPECT_EQ(prefs.loadOutcome(), PreferenceStore::LoadOutcome::Loaded);
    // The skipped entries share a single warning that carries their count, and the file still
    // counts as loaded.
    EXPECT_EQ(log.Count("ignored 5 value(s)"), 1);
    EXPECT_EQ(prefs.GetInt("ok"), 3);
    EXPECT_EQ(prefs.GetInt("negative"), -4);
    EXPECT_EQ(prefs.GetFloat("f"), 0.25f);
    for (const char* key : {"flag", "nothing", "list", "huge", "hugeFloat"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
}

TEST(PreferenceStoreTest, InterruptedWriteLeavesTheOldStoreReadable) {
    TempFolder tmp;
    const auto file = tmp / "p.json";
    {
        PreferenceStore prefs(file);
        prefs.SetInt("pref_count_play", 1);
        ASSERT_TRUE(prefs.Save());
    }
    {
        PreferenceStore prefs(file);
        prefs.SetInt("pref_count_play", 2);
        // The fault ends with this block, so the later saves work. Failing at the rename means the
        // new content never takes the place of the old file, which still holds 1.
        ScopedWriteFault renameFails(AtomicFile::Stage::Rename);
        EXPECT_FALSE(prefs.Save());
    }
    // A crash in the middle of the next write leaves a half-written temporary file behind.
    WriteRaw(AtomicFile::TempPathFor(file), R"({"version": 1, "values": {"pref_count_pl)");

    {
        PreferenceStore prefs(file);
        // Loading reads the real file and pays no attention to the half-written temporary one
        // beside it.
        EXPECT_EQ(prefs.loadOutcome(), PreferenceStore::LoadOutcome::Loaded);
        EXPECT_EQ(prefs.GetInt("pref_count_play"), 1);
        prefs.SetInt("pref_count_play", 3);
        // The next save must cope with the leftover temporary file: it replaces it and leaves none
        // behind.
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(PreferenceStore(file).GetInt("pref_count_play"), 3);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(file)));
}

TEST(PreferenceStoreTest, InMemoryStoreKeepsValuesAndWritesNothing) {
    PreferenceStore prefs = PreferenceStore::InMemory();
    prefs.SetInt("onSound", 0);
    // With no file behind it, Save still reports success and clears the dirty flag, so callers
    // need no special case.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(prefs.GetInt("onSound", 1), 0);
}

TEST(PreferenceStoreTest, ParseReadsAnyBytesWithoutThrowing) {
    std::string problem;
    int skipped = 0;
    // The int and the string are kept and the list is skipped, which gives 2 values and a count of
    // 1. The count is optional, as the calls below show.
    const auto values = PreferenceStore::Parse(
        R"({"version": 1, "values": {"a": 2, "b": "x", "c": [1]}})", problem, &skipped);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->size(), 2u);
    EXPECT_EQ(skipped, 1);
    for (const std::string& text :
         {std::string("\xFF\xFE"), std::string(300000, '{'),
          std::string(R"({"version": 18446744073709551615, "values": {}})")}) {
        // Bad bytes, endless nesting and a version of 2^64 - 1, too large for a signed 64-bit
        // integer, must each give an empty result and a reason, not an exception.
        EXPECT_FALSE(PreferenceStore::Parse(text, problem));
        EXPECT_FALSE(problem.empty());
    }
}

TEST(PreferenceStoreTest, FileIsReadableJson) {
    TempFolder tmp;
    PreferenceStore prefs(tmp / "p.json");
    prefs.SetFloat("volume", 0.1f);
    prefs.SetInt("onSound", 1);
    ASSERT_TRUE(prefs.Save());

    const auto json = nlohmann::json::parse(ReadRaw(tmp / "p.json"));
    EXPECT_EQ(json["version"], PreferenceStore::kFormatVersion);
    EXPECT_EQ(json["values"]["onSound"], 1);
    EXPECT_TRUE(json["values"]["volume"].is_number_float());
    // Widened to double, 0.1f would print as 0.10000000149011612. The newline straight after the
    // number also shows that volume is the last entry, after onSound, although it was set first.
    EXPECT_NE(ReadRaw(tmp / "p.json").find(": 0.1\n"), std::string::npos)
        << "floats are written in their shortest form";
}

}  // namespace
}  // namespace engine
