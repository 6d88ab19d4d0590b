/*
 * Maps record names to files below the persistent data folder and moves whole records between
 * memory and disk. Saving, loading and deleting a single record all get their path from FileFor,
 * which checks the name before joining it to the folder. Loading reports its failures as nullopt,
 * so the caller can carry on with an empty record. DeleteAll works on both sides, clearing what is
 * stored and resetting the live records in BDataRegistry.
 */
#include "game/data/BDataHelper.h"

#include <spdlog/spdlog.h>

#include <span>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/BDataRegistry.h"
#include "game/data/BDataSerializer.h"

namespace game {
namespace {

std::optional<std::filesystem::path> PersistentDataPath() {
    if (!engine::Engine::HasInstance()) return std::nullopt;
    const auto& path = engine::Engine::Get().application().persistentDataPath();
    // An empty path counts as no folder; joined as it is, it would give a records folder relative
    // to the working directory.
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> BDataHelper::RootFolder() {
    const auto base = PersistentDataPath();
    if (!base) return std::nullopt;
    return *base / s_rootFolder;
}

// "Game.DataResource" passes, while "a/b", "a\b" and ".." do not, so the joined path stays
// directly in the records folder. A NUL is refused because file calls taking C strings would end
// the name there.
bool BDataHelper::IsValidFileName(std::string_view filePath) {
    if (filePath.empty() || filePath == "." || filePath == "..") return false;
    return filePath.find_first_of("/\\") == std::string_view::npos &&
           filePath.find('\0') == std::string_view::npos;
}

// Gives nullopt for a refused name as well as for a missing data folder; callers treat both alike.
std::optional<std::filesystem::path> BDataHelper::FileFor(std::string_view filePath) {
    if (!IsValidFileName(filePath)) {
        spdlog::error("BDataHelper: '{}' is not a plain record file name; refused", filePath);
        return std::nullopt;
    }
    const auto root = RootFolder();
    if (!root) return std::nullopt;
    return *root / std::string(filePath);
}

bool BDataHelper::Save(const BDataRecord& data, std::string_view filePath) {
    const auto file = FileFor(filePath);
    if (!file) {
        spdlog::warn("BDataHelper: no data folder; {} is kept in memory only", filePath);
        return false;
    }
    // The record is encoded in full before the disk is touched, so an exception from ToJson or
    // ToBytes leaves the stored file as it was.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = BDataSerializer::ToBytes(data.ToJson());
    } catch (const std::exception& e) {
        spdlog::error("BDataHelper: cannot encode {}: {}", filePath, e.what());
        return false;
    }
    if (!engine::AtomicFile::EnsureDirectory(file->parent_path())) return false;
    if (!engine::AtomicFile::Write(*file, std::as_bytes(std::span(bytes)))) {
        spdlog::warn(
            "BDataHelper: {} not saved; the stored copy is unchanged and the whole "
            "record is written again at the next save",
            filePath);
        return false;
    }
    return true;
}

std::optional<nlohmann::json> BDataHelper::LoadFields(std::string_view filePath) {
    const auto file = FileFor(filePath);
    if (!file) return std::nullopt;
    const std::optional<std::string> bytes = engine::AtomicFile::Read(*file);
    // A file that cannot be read is expected on a first run, so it is logged at debug level only;
    // one that was read but does not decode gets a warning.
    if (!bytes) {
        spdlog::debug("BDataHelper: no readable {}; starting from defaults", filePath);
        return std::nullopt;
    }
    std::string error;
    auto fields = BDataSerializer::FromBytes(*bytes, error);
    if (!fields) {
        spdlog::warn("BDataHelper: {} is damaged ({}); starting from defaults", filePath, error);
        return std::nullopt;
    }
    return fields;
}

bool BDataHelper::Delete(std::string_view filePath) {
    const auto file = FileFor(filePath);
    if (!file) return false;
    std::error_code ec;
    // Removing a file that does not exist sets no error, so deleting a record that was never saved
    // returns true.
    std::filesystem::remove(*file, ec);
    if (ec) {
        spdlog::warn("BDataHelper: cannot delete {}: {}", file->string(), ec.message());
        return false;
    }
    return true;
}

bool BDataHelper::DeleteRecordFiles() {
    const auto root = RootFolder();
    if (!root) return true;
    std::error_code ec;
    // No folder means there is nothing to delete, which counts as success.
    if (!std::filesystem::is_directory(*root, ec)) return true;
    bool ok = true;
    // The error_code forms keep the listing from throwing; an error from opening or advancing ends
    // the loop and is reported after it.
    for (std::filesystem::directory_iterator it(*root, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;  // only the files directly in the folder
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
        if (removeError) {
            spdlog::warn("BDataHelper: cannot delete {}: {}", it->path().string(),
                         removeError.message());
            // One file that cannot be removed does not stop the rest; it only turns the result
            // false.
            ok = false;
        }
    }
    if (ec) {
        spdlog::warn("BDataHelper: cannot list {}: {}", root->string(), ec.message());
        ok = false;
    }
    return ok;
}

bool BDataHelper::DeleteAll(engine::PreferenceStore& preferences) {
    preferences.DeleteAll();
    bool ok = preferences.Save();
    // DeleteRecordFiles stands left of && so that it runs even when saving the preferences failed.
    // With the operands swapped, a false ok would skip it and leave the record files in place.
    ok = DeleteRecordFiles() && ok;
    // Live records are reset whatever the result so far, since a later save writes what they hold
    // in memory.
    for (BDataRecord* record : BDataRegistry::live()) record->ResetToDefaults();
    spdlog::info("BDataHelper: all player data cleared");
    return ok;
}

bool BDataHelper::DeleteAll() {
    const auto base = PersistentDataPath();
    if (!base) {
        // Nothing stored anywhere; the live records still start over.
        for (BDataRecord* record : BDataRegistry::live()) record->ResetToDefaults();
        return true;
    }
    // The preference store is opened in the data folder itself, one level above the records
    // folder.
    engine::PreferenceStore preferences = engine::PreferenceStore::InFolder(*base);
    return DeleteAll(preferences);
}

void BDataHelper::ResetForTests() {
    // Clear also runs each record's forget callback, so the next instance() call loads afresh.
    BDataRegistry::Clear();
}

}  // namespace game
