#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/DataBooster.h"
#include "game/data/DataDailyGift.h"
#include "game/data/DataLevel.h"
#include "game/data/DataMaster.h"
#include "game/data/DataResource.h"
#include "game/data/DataSettings.h"
#include "game/data/DataSkillTree.h"
#include "game/data/DataSkin.h"
#include "game/data/DataTutorial.h"

namespace game::test {
namespace {

// Kept in sorted order, because StoredFiles() sorts its names and the lists are compared element
// by element. A new record has to be added here and in TouchAll().
const std::vector<std::string> kAllRecordFiles = {
    "Game.DataBooster",   "Game.DataDailyGift", "Game.DataLevel",
    "Game.DataMaster",    "Game.DataResource",  "Game.DataSettings",
    "Game.DataSkillTree", "Game.DataSkin",      "Game.DataTutorial"};

/// Touches every record so each becomes live.
void TouchAll() {
    // One accessor per record is enough, since the call itself makes the whole record live; the
    // returned values are not needed.
    DataBooster::amountFreezeAllBoss();
    DataDailyGift::countRecive();
    DataLevel::level();
    DataMaster::adInterSkip();
    DataResource::gem();
    DataSettings::soundVolume();
    DataSkillTree::datas();
    DataSkin::skinSelect();
    DataTutorial::completeTut();
}

using RecordStore = DataStoreTest;

TEST_F(RecordStore, FirstRunStartsFromTheDefaults) {
    EXPECT_EQ(DataBooster::amountFreezeAllBoss().value(), 0);
    EXPECT_EQ(DataBooster::amountDoubleDamage().value(), 0);
    EXPECT_EQ(DataBooster::amountLightning().value(), 0);
    EXPECT_EQ(DataBooster::amountProtectDoor().value(), 0);
    EXPECT_EQ(DataDailyGift::countRecive().value(), 0);
    EXPECT_FALSE(DataDailyGift::recieved().value());
    EXPECT_EQ(DataDailyGift::timeTicks().value(), 0);
    EXPECT_EQ(DataLevel::level().value(), 0);
    EXPECT_FALSE(DataMaster::adRewardSkip());
    EXPECT_FALSE(DataMaster::adInterSkip().value());
    EXPECT_EQ(DataResource::gem().value(), 0);
    EXPECT_EQ(DataResource::ticket().value(), 0);
    EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), 1.0f);
    EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 1.0f);
    EXPECT_TRUE(DataSettings::vibration().value());
    EXPECT_TRUE(DataSkillTree::datas().empty());
    EXPECT_FALSE(DataTutorial::completeTut());
    EXPECT_FALSE(DataTutorial::completeTutAirdrop());
    EXPECT_FALSE(DataTutorial::completeTutBuildGun());
    EXPECT_FALSE(DataTutorial::completeTutBuildEnergy());
    EXPECT_FALSE(DataTutorial::completeTutBuildBTS());
    // All the accessors above made their records live, yet loading defaults leaves the folder
    // untouched.
    EXPECT_TRUE(StoredFiles().empty()) << "nothing is written before a save";
}

TEST_F(RecordStore, EveryRecordRoundTripsThroughItsFile) {
    DataBooster::amountFreezeAllBoss().SetValue(1);
    DataBooster::amountDoubleDamage().SetValue(2);
    DataBooster::amountLightning().SetValue(3);
    DataBooster::amountProtectDoor().SetValue(4);
    DataDailyGift::countRecive().SetValue(5);
    DataDailyGift::recieved().SetValue(true);
    DataDailyGift::timeTicks().SetValue(638712864000000000);
    DataLevel::level().SetValue(6);
    DataMaster::SetAdRewardSkip(true);
    DataMaster::adInterSkip().SetValue(true);
    DataResource::gem().SetValue(1234567);
    DataResource::ticket().SetValue(3);
    DataSettings::soundVolume().SetValue(0.0f);
    DataSettings::musicVolume().SetValue(0.25f);
    DataSettings::vibration().SetValue(false);
    DataSkillTree::datas()["2_1"] = true;
    EXPECT_FALSE(DataSkillTree::Get("3_0"));
    DataSkin::datas()["Gamma"] = true;
    DataSkin::skinSelect().SetValue("Gamma");
    DataTutorial::SetCompleteTut(true);
    DataTutorial::SetCompleteTutAirdrop(true);
    DataTutorial::SetCompleteTutBuildGun(true);
    DataTutorial::SetCompleteTutBuildEnergy(false);
    DataTutorial::SetCompleteTutBuildBTS(true);

    engine().NotifyPause(true);
    EXPECT_EQ(StoredFiles(), kAllRecordFiles);
    EXPECT_EQ(StoredFields("Game.DataResource"),
              (nlohmann::json{{"$version", 1}, {"_gem", 1234567}, {"_ticket", 3}}))
        << "each field is stored under its own name";

    Restart();
    EXPECT_EQ(DataBooster::amountFreezeAllBoss().value(), 1);
    EXPECT_EQ(DataBooster::amountDoubleDamage().value(), 2);
    EXPECT_EQ(DataBooster::amountLightning().value(), 3);
    EXPECT_EQ(DataBooster::amountProtectDoor().value(), 4);
    EXPECT_EQ(DataDailyGift::countRecive().value(), 5);
    EXPECT_TRUE(DataDailyGift::recieved().value());
    EXPECT_EQ(DataDailyGift::timeTicks().value(), 638712864000000000);
    EXPECT_EQ(DataLevel::level().value(), 6);
    EXPECT_TRUE(DataMaster::adRewardSkip());
    EXPECT_TRUE(DataMaster::adInterSkip().value());
    EXPECT_EQ(DataResource::gem().value(), 1234567);
    EXPECT_EQ(DataResource::ticket().value(), 3);
    EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), 0.0f);
    EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 0.25f);
    EXPECT_FALSE(DataSettings::vibration().value());
    EXPECT_EQ(DataSkillTree::datas(), (BDictionary{{"2_1", true}, {"3_0", false}}))
        << "a key first seen through Get is stored too";
    EXPECT_EQ(DataSkin::skinSelect().value(), "Gamma");
    EXPECT_EQ(DataSkin::datas(), (BDictionary{{"Alpha", true}, {"Beta", false}, {"Gamma", true}}));
    EXPECT_TRUE(DataTutorial::completeTut());
    EXPECT_TRUE(DataTutorial::completeTutAirdrop());
    EXPECT_TRUE(DataTutorial::completeTutBuildGun());
    EXPECT_FALSE(DataTutorial::completeTutBuildEnergy());
    EXPECT_TRUE(DataTutorial::completeTutBuildBTS());
}

// Files from earlier builds (written before a field existed) and fields holding the wrong kind
// of value: the missing or unusable fields take their defaults, the others keep their values.
TEST_F(RecordStore, MissingOrUnusableFieldsTakeTheirDefaults) {
    // Neither a version key nor _ticket is present, and the record must still load with its stored
    // gem count.
    WriteRecord("Game.DataResource", {{"_gem", 42}});
    // A string in a bool field counts as unusable and gives the default true; it is not converted,
    // and the sound volume beside it is kept.
    WriteRecord("Game.DataSettings", {{"_soundVolume", 0.0}, {"_vibration", "yes"}});
    // 9999999999 does not fit a 32-bit int, whose largest value is 2147483647. Simply cutting it
    // down would give 1410065407, so the loader has to check the range and fall back to 0. The key
    // _recived is spelled differently from the accessor recieved(); stored fields are found by
    // their key, so changing that spelling would lose existing values.
    WriteRecord("Game.DataDailyGift", {{"_countRecive", 9999999999}, {"_recived", true}});
    // A key that no field claims must not stop the others from loading.
    WriteRecord("Game.DataSkin", {{"_skinSelect", "Beta"}, {"_somethingRemoved", 1}});

    EXPECT_EQ(DataResource::gem().value(), 42);
    EXPECT_EQ(DataResource::ticket().value(), 0);
    EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), 0.0f);
    EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 1.0f);
    EXPECT_TRUE(DataSettings::vibration().value());
    EXPECT_EQ(DataDailyGift::countRecive().value(), 0) << "out of the field's range";
    EXPECT_TRUE(DataDailyGift::recieved().value());
    // No ownership list stored: the catalogue fills it, the stored worn skin stays.
    EXPECT_EQ(DataSkin::skinSelect().value(), "Beta");
    // Beta is worn but stays marked as not owned: loading does not derive ownership from the
    // selected skin.
    EXPECT_EQ(DataSkin::datas(), (BDictionary{{"Alpha", true}, {"Beta", false}, {"Gamma", false}}));
}

TEST_F(RecordStore, GoingToTheBackgroundSavesEveryLiveRecordAndComingBackSavesNothing) {
    DataResource::gem().SetValue(3);
    DataLevel::level().SetValue(1);
    engine().NotifyPause(true);
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"Game.DataLevel", "Game.DataResource"}))
        << "records nobody touched are neither loaded nor saved";

    // The 4 is in memory only until the next pause, so the file must still show 3 after the return
    // to the foreground.
    DataResource::gem().SetValue(4);
    engine().NotifyPause(false);
    EXPECT_EQ(StoredFields("Game.DataResource")["_gem"], 3) << "coming back wrote nothing";
    engine().NotifyPause(true);
    EXPECT_EQ(StoredFields("Game.DataResource")["_gem"], 4);
}

TEST_F(RecordStore, QuittingSavesEveryLiveRecordOnce) {
    TouchAll();
    std::map<std::string, int> writes;
    engine::AtomicFile::SetFaultHookForTesting(
        [&](engine::AtomicFile::Stage stage, const fs::path& target) {
            // A save passes through several stages, so counting just this one gives one count per
            // save. Returning false lets the stage go ahead.
            if (stage == engine::AtomicFile::Stage::CreateTemp)
                ++writes[target.filename().string()];
            return false;
        });
    engine().Quit();
    // A repeated quit and a further frame must not save again; either would raise a count to 2.
    engine().Quit();
    engine().Step(0.02);
    // The hook refers to the local map `writes`, so it must be gone before this test returns. It
    // also has to be removed before later tests save anything.
    engine::AtomicFile::SetFaultHookForTesting({});

    EXPECT_EQ(writes.size(), kAllRecordFiles.size());
    for (const auto& [file, count] : writes) EXPECT_EQ(count, 1) << file;
    EXPECT_EQ(StoredFiles(), kAllRecordFiles);
}

TEST_F(RecordStore, AFailedSaveKeepsTheOldFileAndTheNextSaveWritesTheWholeRecord) {
    DataResource::gem().SetValue(5);
    DataResource::ticket().SetValue(1);
    ASSERT_TRUE(DataResource::Save());

    // A crash or full disk just before the rename, with a stale temporary file from an earlier
    // interrupted save lying beside the record.
    WriteBytes(engine::AtomicFile::TempPathFor(RecordFile("Game.DataResource")), {0x00, 0x01});
    DataResource::gem().SetValue(9);
    DataResource::ticket().SetValue(2);
    // Returning true makes the stage fail. Failing at the rename means the new content never takes
    // the place of the record file, which still holds 5 and 1.
    engine::AtomicFile::SetFaultHookForTesting(
        [](engine::AtomicFile::Stage stage, const fs::path&) {
            return stage == engine::AtomicFile::Stage::Rename;
        });
    {
        engine::LogCapture log;
        engine().NotifyPause(true);
        // NotifyPause() reports no result to the test, so the log line is what shows that the save
        // failed.
        EXPECT_TRUE(log.Contains("Game.DataResource not saved"));
    }
    engine::AtomicFile::SetFaultHookForTesting({});
    // StoredFiles() lists whatever lies in the folder, so this covers both the stale temporary
    // file and the one from the failed save.
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"Game.DataResource"}))
        << "no temporary file is left behind";
    EXPECT_EQ(StoredFields("Game.DataResource")["_gem"], 5) << "the old file is whole";

    // The next save writes everything held in memory, not only what changed since.
    engine().NotifyPause(false);
    // Nothing was changed after the failure, yet 9 and 2 must reach the file now. A save that
    // cleared its state on failure would leave 5 and 1 there.
    engine().NotifyPause(true);
    EXPECT_EQ(StoredFields("Game.DataResource"),
              (nlohmann::json{{"$version", 1}, {"_gem", 9}, {"_ticket", 2}}));

    // An interrupted save on the next run still leaves this file loadable.
    Restart();
    // This time the failure comes while the data is being written. The new value 0 exists in
    // memory only, so after the restart the file must answer 9 again.
    engine::AtomicFile::SetFaultHookForTesting(
        [](engine::AtomicFile::Stage stage, const fs::path&) {
            return stage == engine::AtomicFile::Stage::WriteData;
        });
    DataResource::gem().SetValue(0);
    EXPECT_FALSE(DataResource::Save());
    engine::AtomicFile::SetFaultHookForTesting({});
    Restart();
    EXPECT_EQ(DataResource::gem().value(), 9);
}

TEST_F(RecordStore, ClearingAllDataEmptiesTheFolderAndThePreferencesAndStartsOver) {
    engine::PreferenceStore& preferences = engine().preferences();
    preferences.SetInt("pref_count_play", 12);
    preferences.SetString("NimbalSdk.Log.clientId", "abc");
    ASSERT_TRUE(preferences.Save());
    DataResource::gem().SetValue(77);
    DataSkin::skinSelect().SetValue("Beta");
    engine().NotifyPause(true);
    WriteBytes(RecordFile("Game.Stray"), {0x01});
    ASSERT_EQ(StoredFiles().size(), 3u);

    std::vector<int> seenGems;
    auto follower = DataResource::gem().eventValueChanged.Subscribe(
        [&](const int& gem) { seenGems.push_back(gem); });
    EXPECT_TRUE(BDataHelper::DeleteAll());

    EXPECT_TRUE(fs::is_directory(recordsFolder())) << "the folder stays";
    EXPECT_TRUE(StoredFiles().empty());
    EXPECT_FALSE(engine::PreferenceStore::InFolder(folder_.path()).HasKey("pref_count_play"));
    EXPECT_FALSE(preferences.HasKey("NimbalSdk.Log.clientId"));
    // The live records start over too, so the quit that follows the debug button cannot
    // write the old progress back.
    EXPECT_EQ(seenGems, (std::vector<int>{0}));
    EXPECT_EQ(DataSkin::skinSelect().value(), "Alpha");
    engine().Quit();
    EXPECT_FALSE(engine::PreferenceStore::InFolder(folder_.path()).HasKey("pref_count_play"))
        << "the quit save of the engine's store does not bring the keys back";
    Restart();
    EXPECT_EQ(DataResource::gem().value(), 0);
    EXPECT_EQ(DataSkin::skinSelect().value(), "Alpha");
    EXPECT_FALSE(DataSkin::Get("Beta"));
}

TEST_F(RecordStore, SkillTreeGetAnswersFalseForANewKeyAndRegistersIt) {
    EXPECT_FALSE(DataSkillTree::Get("1_0"));
    EXPECT_EQ(DataSkillTree::datas().count("1_0"), 1u);
    DataSkillTree::datas()["1_0"] = true;
    // Once the key exists, Get() returns the stored value, so it answers true here although the
    // first call gave false.
    EXPECT_TRUE(DataSkillTree::Get("1_0"));
}

TEST_F(RecordStore, DeleteForgetsTheRecordAndItsFile) {
    DataLevel::level().SetValue(3);
    ASSERT_TRUE(DataLevel::Save());
    DataLevel::Delete();
    // This must be asked before level(), which would bring a new record to life.
    EXPECT_FALSE(DataLevel::hasInstance());
    EXPECT_TRUE(StoredFiles().empty());
    // The new record finds no file and starts from the default, not from the 3 saved earlier.
    EXPECT_EQ(DataLevel::level().value(), 0);
}

TEST_F(RecordStore, ARecordFollowsTheHubOfANewEngine) {
    DataResource::gem().SetValue(2);
    ASSERT_TRUE(DataResource::Save());
    NewEngine();                      // the old hub dies with its engine, the record is forgotten
    DataResource::gem().SetValue(6);  // touching it loads it and subscribes it to the new hub
    engine().NotifyPause(true);
    EXPECT_EQ(StoredFields("Game.DataResource")["_gem"], 6);
}

}  // namespace
}  // namespace game::test
