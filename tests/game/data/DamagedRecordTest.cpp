#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Log.h"
#include "game/data/BDataSerializer.h"
#include "game/data/DataDailyGift.h"
#include "game/data/DataLevel.h"
#include "game/data/DataResource.h"
#include "game/data/DataSettings.h"
#include "game/data/DataSkin.h"

namespace game::test {
namespace {

using DamagedRecords = DataStoreTest;

std::vector<std::uint8_t> Repeat(std::uint8_t byte, std::size_t count) {
    return std::vector<std::uint8_t>(count, byte);
}

// Each of these once crashed the game on every start, stopped it with an uncaught exception,
// or was quietly replaced by the next save. Now the record starts from its defaults, one log
// line names it, and the file is kept beside it for whoever wants it back.
TEST_F(DamagedRecords, AnUnreadableFileGivesTheDefaultsAndIsKeptBesideTheNewOne) {
    std::vector<std::uint8_t> truncated = nlohmann::json::to_cbor({{"_gem", 5}, {"_ticket", 2}});
    truncated.resize(truncated.size() - 3);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damaged = {
        {"deeply nested", Repeat(0x81, 200'000)},
        {"impossible array length", {0x9b, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"impossible map length", {0xbb, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"impossible string length", {0xa1, 0x7b, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"empty", {}},
        {"not cbor", {0xff, 0x00, 0x13, 0x37, 0xde, 0xad}},
        {"truncated", truncated},
        {"a list, not a map", nlohmann::json::to_cbor(nlohmann::json::array({1, 2, 3}))},
        {"a bare number", nlohmann::json::to_cbor(12)},
        {"bytes after the map", {0xa0, 0x00}},
        {"a tag", {0xc1, 0xa0}},
        {"too large", Repeat(0x00, BDataSerializer::kMaxFileBytes + 1)},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        WriteBytes(RecordFile("Game.DataResource"), bytes);
        {
            engine::LogCapture log;
            EXPECT_EQ(DataResource::gem().value(), 0);
            EXPECT_EQ(DataResource::ticket().value(), 0);
            EXPECT_EQ(log.Count("Game.DataResource"), 1) << "one plain line naming the record";
        }
        const auto copies = DamagedCopies("Game.DataResource");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies.front()), bytes) << "what the player had is kept whole";

        DataResource::gem().SetValue(8);
        ASSERT_TRUE(DataResource::Save());
        EXPECT_EQ(StoredFields("Game.DataResource")["_gem"], 8);
        fs::remove(copies.front());
        Restart();
    }
}

TEST_F(DamagedRecords, AFolderInPlaceOfTheFileIsMovedAsideAndTheRecordStillSaves) {
    fs::create_directories(RecordFile("Game.DataLevel") / "inside");
    EXPECT_EQ(DataLevel::level().value(), 0);
    const auto copies = DamagedCopies("Game.DataLevel");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(fs::is_directory(copies.front() / "inside"));
    DataLevel::level().SetValue(2);
    EXPECT_TRUE(DataLevel::Save());
    Restart();
    EXPECT_EQ(DataLevel::level().value(), 2);
}

TEST_F(DamagedRecords, StoredValuesOutsideTheirFieldsRangeAreClamped) {
    WriteRecord("Game.DataResource", {{"_gem", -5}, {"_ticket", 12}});
    WriteRecord("Game.DataSettings", {{"_soundVolume", 40.0}, {"_musicVolume", -0.5}});
    WriteRecord("Game.DataDailyGift", {{"_countRecive", 9}, {"_time", -1}});
    WriteRecord("Game.DataLevel", {{"_level", -2}});
    engine::LogCapture log;
    EXPECT_EQ(DataResource::gem().value(), 0);
    EXPECT_EQ(DataResource::ticket().value(), 12);
    EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), 1.0f);
    EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 0.0f);
    EXPECT_EQ(DataDailyGift::countRecive().value(), 7);
    EXPECT_EQ(DataDailyGift::timeTicks().value(), 0);
    EXPECT_EQ(DataLevel::level().value(), 0);
    for (const char* field : {"'_gem' holds -5", "'_soundVolume' holds 40", "'_musicVolume'",
                              "'_countRecive' holds 9", "'_time' holds -1", "'_level' holds -2"})
        EXPECT_EQ(log.Count(field), 1) << field;
    EXPECT_EQ(log.Count("'_ticket'"), 0);
    EXPECT_TRUE(DamagedCopies("Game.DataResource").empty()) << "a clamped value is no damage";
}

TEST_F(DamagedRecords, FieldsOfANewerVersionAreKeptAndWrittenBack) {
    const nlohmann::json newer = {{"$version", 3},
                                  {"_gem", 5},
                                  {"_shards", 40},
                                  {"_wallet", {{"coins", {1, 2, 3}}, {"open", true}}}};
    WriteRecord("Game.DataResource", newer);
    {
        engine::LogCapture log;
        EXPECT_EQ(DataResource::gem().value(), 5);
        EXPECT_TRUE(log.Contains("newer version"));
    }
    DataResource::gem().SetValue(6);
    engine().Quit();

    nlohmann::json expected = newer;
    expected["_gem"] = 6;
    expected["_ticket"] = 0;
    EXPECT_EQ(StoredFields("Game.DataResource"), expected);
    EXPECT_TRUE(DamagedCopies("Game.DataResource").empty());
}

TEST_F(DamagedRecords, ClearingAllDataDropsTheFieldsOfANewerVersion) {
    WriteRecord("Game.DataResource", {{"$version", 3}, {"_gem", 5}, {"_shards", 40}});
    EXPECT_EQ(DataResource::gem().value(), 5);
    EXPECT_TRUE(BDataHelper::DeleteAll());
    ASSERT_TRUE(DataResource::Save());
    EXPECT_EQ(StoredFields("Game.DataResource"),
              (nlohmann::json{{"$version", 1}, {"_gem", 0}, {"_ticket", 0}}));
}

// A record first touched while no engine (so no data folder) exists holds defaults; saving it
// later would wipe the stored progress. A new engine forgets every record touched before it, so
// the record is read again from its file and the file keeps what the player had.
TEST_F(DamagedRecords, ARecordTouchedBeforeTheEngineNeverOverwritesItsFile) {
    WriteRecord("Game.DataResource", {{"_gem", 50}});
    DropEngine();
    EXPECT_EQ(DataResource::gem().value(), 0);
    DataResource::gem().SetValue(1);
    NewEngine();
    EXPECT_EQ(DataResource::gem().value(), 50) << "read again from the file";
    engine().NotifyPause(true);
    engine().Quit();
    EXPECT_TRUE(BDataHelper::SaveAll());
    EXPECT_EQ(StoredFields("Game.DataResource")["_gem"], 50);
    Restart();
    EXPECT_EQ(DataResource::gem().value(), 50);
}

// Without a file the record starts from its defaults in the new engine and saves them.
TEST_F(DamagedRecords, ARecordTouchedBeforeTheEngineStartsFromDefaultsWhenNoFileIsThere) {
    DropEngine();
    DataLevel::level().SetValue(3);
    NewEngine();
    EXPECT_EQ(DataLevel::level().value(), 0);
    engine().Quit();
    Restart();
    EXPECT_EQ(DataLevel::level().value(), 0);
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"Game.DataLevel"}));
}

TEST_F(DamagedRecords, SaveAllWritesEveryLiveRecordNow) {
    DataResource::gem().SetValue(4);
    DataSkin::skinSelect().SetValue("Beta");
    EXPECT_TRUE(BDataHelper::SaveAll());
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"Game.DataResource", "Game.DataSkin"}));
    Restart();
    EXPECT_EQ(DataResource::gem().value(), 4);
    EXPECT_EQ(DataSkin::skinSelect().value(), "Beta");
}

}  // namespace
}  // namespace game::test
