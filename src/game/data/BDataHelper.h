#pragma once

#include <exception>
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
/// An unreadable file (damaged bytes, a wrong kind of file, too big, a folder in its place) never
/// stops the game: the record starts from its defaults with one log line naming it, and the
/// file is moved aside as "<name>.damaged-<UTC time>" in the same folder, so what the player had
/// is never deleted. If it cannot be moved, the record is not saved over it.
///
/// Without a running engine, or with an empty persistent data folder, nothing is read or
/// written (logged): records then live in memory only, and a record first touched that way is
/// never saved over a file found there later. Main thread only.
class BDataHelper {
public:
    /// Name of the records folder below the persistent data folder.
    static constexpr const char* s_rootFolder = "Nimbal.Framework";

    /// The records folder of the running engine; nullopt when there is none to use.
    static std::optional<std::filesystem::path> RootFolder();

    /// Writes `data` whole to the file `filePath` in the records folder, creating the folder
    /// when missing. False (logged) when it could not be written, or when the record may not
    /// replace the file (see BDataOrigin); the old file then stays.
    static bool Save(BDataRecord& data, std::string_view filePath);
    /// Saves every live record now: called at the end of each night and after each purchase or
    /// reward outside a night, besides the saves on pause and quit. False when one could not be
    /// saved (logged); quiet when there is no data folder.
    static bool SaveAll();

    /// What reading a record file gave.
    struct ReadResult {
        /// The field map, when `origin` is Stored.
        nlohmann::json fields;
        BDataOrigin origin = BDataOrigin::Fresh;
    };
    /// Reads and decodes the file `filePath`; an unreadable one is set aside (see above).
    static ReadResult ReadFields(std::string_view filePath);
    /// The record stored in `filePath`, or a fresh one (fields empty) when there is none to
    /// read; its origin says which. Never throws on bad bytes.
    template <typename T>
    static std::unique_ptr<T> LoadRecord(std::string_view filePath) {
        ReadResult read = ReadFields(filePath);
        auto record = std::make_unique<T>();
        if (read.origin == BDataOrigin::Stored) {
            try {
                record->FromJson(read.fields);
            } catch (const std::exception& e) {
                record = std::make_unique<T>();
                read.origin = SetAside(filePath, e.what());
            }
        }
        record->SetOrigin(read.origin);
        return record;
    }
    /// The record stored in `filePath`, or nullptr when the file is missing or unreadable.
    template <typename T>
    static std::unique_ptr<T> Load(std::string_view filePath) {
        auto record = LoadRecord<T>(filePath);
        if (record->origin() != BDataOrigin::Stored) return nullptr;
        return record;
    }
    /// Deletes the file `filePath` when it exists. False (logged) when it could not be deleted.
    static bool Delete(std::string_view filePath);

    /// Clears all player data: every key of `preferences` (saved at once), then every file
    /// directly in the records folder; the folder itself stays. Live records are put back to
    /// their first-run defaults in place, so the save that follows (the app quits next) writes
    /// a fresh start rather than the old progress. False when something could not be deleted.
    static bool DeleteAll(engine::PreferenceStore& preferences);
    /// As above with the running engine's one preference store (Engine::preferences).
    static bool DeleteAll();

    /// Whether `filePath` is a plain file name (no folders, no "." or "..").
    static bool IsValidFileName(std::string_view filePath);

    /// Forgets every live record without saving, so a test starts from a clean store.
    static void ResetForTests();

private:
    static std::optional<std::filesystem::path> FileFor(std::string_view filePath);
    /// Moves the unreadable file `filePath` aside, logging `why`; Damaged, or DamagedInPlace
    /// when it could not be moved.
    static BDataOrigin SetAside(std::string_view filePath, std::string_view why);
    /// Whether `data` may be written over whatever is at `file` now (logged once when not).
    static bool MayReplace(BDataRecord& data, const std::filesystem::path& file);
    static bool DeleteRecordFiles();
};

}  // namespace game
