#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "game/data/BDataRecord.h"

namespace engine {
class PreferenceStore;
}

namespace game {

/// Where the player's record files live and how they are read, written and deleted.
///
/// Files sit in the folder "Nimbal.Framework" directly below the app's persistent data folder
/// (`Application::persistentDataPath()` of the running engine), one per record, named by the
/// record type's full name ("Game.DataResource") with no extension; the bytes are the
/// BDataSerializer's. Writes go through engine::AtomicFile: a temporary file in the same folder,
/// flushed, renamed over the old one, folder flushed; so a crash or a full disk during a save
/// leaves the previous file whole, and a failed save (logged) is simply repeated in full, from
/// memory, at the next save.
///
/// Without a running engine, or with an empty persistent data folder, nothing is read or
/// written (logged): records then live in memory only. Main thread only.
class BDataHelper {
public:
    /// Name of the records folder below the persistent data folder.
    static constexpr const char* s_rootFolder = "Nimbal.Framework";

    /// The records folder of the running engine; nullopt when there is none to use.
    static std::optional<std::filesystem::path> RootFolder();

    /// Writes `data` whole to the file `filePath` in the records folder, creating the folder
    /// when missing. False (logged) when it could not be written; the old file then stays.
    static bool Save(const BDataRecord& data, std::string_view filePath);
    /// The record stored in `filePath`, or nullptr when the file is missing, unreadable or not a
    /// record (logged as a plain line; the caller starts from defaults).
    template <typename T>
    static std::unique_ptr<T> Load(std::string_view filePath) {
        const std::optional<nlohmann::json> fields = LoadFields(filePath);
        if (!fields) return nullptr;
        auto record = std::make_unique<T>();
        record->FromJson(*fields);
        return record;
    }
    /// The stored field map of `filePath` (see Load).
    static std::optional<nlohmann::json> LoadFields(std::string_view filePath);
    /// Deletes the file `filePath` when it exists. False (logged) when it could not be deleted.
    static bool Delete(std::string_view filePath);

    /// Clears all player data: every key of `preferences` (saved at once), then every file
    /// directly in the records folder; the folder itself stays. Live records are put back to
    /// their first-run defaults in place, so the save that follows (the app quits next) writes
    /// a fresh start rather than the old progress. False when something could not be deleted.
    static bool DeleteAll(engine::PreferenceStore& preferences);
    /// As above with the preference store kept in the persistent data folder.
    static bool DeleteAll();

    /// Whether `filePath` is a plain file name (no folders, no "." or "..").
    static bool IsValidFileName(std::string_view filePath);

    /// Forgets every live record without saving, so a test starts from a clean store.
    static void ResetForTests();

private:
    static std::optional<std::filesystem::path> FileFor(std::string_view filePath);
    static bool DeleteRecordFiles();
};

}  // namespace game
