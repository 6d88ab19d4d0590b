#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

// The audio switches, the services and the records' clear-all button all keep keys in the
// same file: they must share one store, or each save writes over the others' keys.
TEST(EnginePreferences, EveryUserSharesTheEngineStoreSavedOnPauseAndQuit) {
    TempFolder tmp;
    {
        PreferenceStore earlier = PreferenceStore::InFolder(tmp.path());
        earlier.SetInt("pref_count_play", 4);
        ASSERT_TRUE(earlier.Save());
    }
    Engine eng{EngineConfig{.dataPath = tmp.path()}};
    PreferenceStore& audio = eng.preferences();
    PreferenceStore& services = eng.preferences();
    ASSERT_EQ(&audio, &services);
    EXPECT_EQ(services.GetInt("pref_count_play"), 4) << "the stored keys are read";

    audio.SetInt("onSound", 0);
    services.SetString("NimbalSdk.Log.clientId", "c1");
    eng.NotifyPause(true);
    {
        const PreferenceStore onDisk = PreferenceStore::InFolder(tmp.path());
        EXPECT_EQ(onDisk.GetInt("onSound", 1), 0);
        EXPECT_EQ(onDisk.GetString("NimbalSdk.Log.clientId"), "c1");
        EXPECT_EQ(onDisk.GetInt("pref_count_play"), 4);
    }

    audio.SetInt("onMusic", 0);
    eng.NotifyPause(false);
    EXPECT_FALSE(PreferenceStore::InFolder(tmp.path()).HasKey("onMusic"))
        << "coming back to the foreground writes nothing";
    eng.Quit();
    EXPECT_EQ(PreferenceStore::InFolder(tmp.path()).GetInt("onMusic", 1), 0);
}

TEST(EnginePreferences, WithoutADataFolderTheStoreLivesInMemory) {
    Engine eng;
    eng.preferences().SetInt("onSound", 0);
    eng.Quit();
    EXPECT_EQ(eng.preferences().GetInt("onSound", 1), 0);
    EXPECT_TRUE(eng.preferences().file().empty());
}

}  // namespace
}  // namespace engine
