// The preference file (prefs.json in the data folder): opened as found, then saved and opened
// again.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::Scratch() / engine::PreferenceStore::kDefaultFileName;
    fuzz::WriteBytes(file, data, size);
    engine::PreferenceStore store(file);
    if (store.loadOutcome() == engine::PreferenceStore::LoadOutcome::Loaded) {
        // Whatever was taken is written back as a file the next start reads whole.
        store.SetInt("fuzz.touched", 1);
        fuzz::Require(store.Save(), "a loaded store saves");
        engine::PreferenceStore reopened(file);
        fuzz::Require(reopened.loadOutcome() == engine::PreferenceStore::LoadOutcome::Loaded,
                      "a saved store opens again");
        fuzz::Require(reopened.GetInt("fuzz.touched") == 1, "a saved value reads back");
    }
    return 0;
}
