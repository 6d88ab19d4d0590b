/*
 * Moves player records between memory and their files. A load resolves the name to a path, reads
 * and decodes it, and leaves the outcome on the record as its origin. A later save consults that
 * origin before it encodes and writes, so a stored file the record never took in is kept. Clearing
 * all data empties the preferences and the folder first, then resets the live records in place.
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
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> BDataHelper::RootFolder() {
    const auto base = PersistentDataPath();
    if (!base) return std::nullopt;
    return *base / s_rootFolder;
}

bool BDataHelper::IsValidFileName(std::string_view filePath) {
    // "." and ".." contain no separator, so the search below would let them through and the path
    // would name a folder.
    if (filePath.empty() || filePath == "." || filePath == "..") return false;
    return filePath.find_first_of("/\\") == std::string_view::npos &&
           filePath.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> BDataHelper::FileFor(std::string_view filePath) {
    if (!IsValidFileName(filePath)) {
        spdlog::error("BDataHelper: '{}' is not a plain record file name; refused", filePath);
        return std::nullopt;
    }
    const auto root = RootFolder();
    if (!root) return std::nullopt;
    return *root / std::string(filePath);
}

namespace {

// Looks at the entry itself without following links, so a dangling link counts as present. A
// status that cannot be read also counts as present, which keeps callers from treating an
// inaccessible file as absent.
bool Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::symlink_status(file, ec).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

BDataOrigin BDataHelper::SetAside(std::string_view filePath, std::string_view why) {
    const auto file = FileFor(filePath);
    // A refused file name ends here too, since FileFor gives nullopt for both cases.
    if (!file) return BDataOrigin::NoDataFolder;
    std::string error;
    if (const auto kept = engine::AtomicFile::MoveAside(*file, &error)) {
        spdlog::warn(
            "BDataHelper: {} is unreadable ({}); starting from its defaults, the damaged file is "
            "kept as {}",
            filePath, why, kept->filename().string());
        return BDataOrigin::Damaged;
    }
    spdlog::warn(
        "BDataHelper: {} is unreadable ({}); starting from its defaults; the damaged file cannot "
        "be moved aside ({}), so it stays as it is and the record is not saved over it",
        filePath, why, error);
    return BDataOrigin::DamagedInPlace;
}

BDataHelper::ReadResult BDataHelper::ReadFields(std::string_view filePath) {
    const auto file = FileFor(filePath);
    if (!file) {
        spdlog::debug("BDataHelper: no data folder; {} starts from its defaults in memory",
                      filePath);
        return {{}, BDataOrigin::NoDataFolder};
    }
    if (!Exists(*file)) return {{}, BDataOrigin::Fresh};
    std::string why;
    const std::optional<std::string> bytes =
        engine::AtomicFile::Read(*file, BDataSerializer::kMaxFileBytes, &why);
    if (!bytes) {
        // The file can disappear between the Exists check and the read; that is an ordinary first
        // run, with nothing to set aside.
        if (why == "missing") return {{}, BDataOrigin::Fresh};
        return {{}, SetAside(filePath, why)};
    }
    std::optional<nlohmann::json> fields = BDataSerializer::FromBytes(*bytes, why);
    if (!fields) return {{}, SetAside(filePath, why)};
    return {std::move(*fields), BDataOrigin::Stored};
}

// Decides by how the record was loaded and what is on disk now. Example: a record first touched
// without an engine has origin NoDataFolder; if a file turns up at its path later, each save is
// refused, but if none is there the save goes ahead.
bool BDataHelper::MayReplace(BDataRecord& data, const std::filesystem::path& file) {
    const std::string_view name = data.fullTypeName();
    // The flag lives on the record, so repeated saves on pause and quit give one log line until
    // StartOver clears it.
    auto refuse = [&](const char* why) {
        if (!data.refusalLogged) spdlog::warn("BDataHelper: {} not saved: {}", name, why);
        data.refusalLogged = true;
        return false;
    };
    switch (data.origin()) {
        case BDataOrigin::NoDataFolder:
            if (!Exists(file)) return true;
            return refuse(
                "it was first used before the data folder was known, so its stored file was "
                "never read; that file is kept and this run's changes to the record are not "
                "written over it");
        case BDataOrigin::DamagedInPlace: {
            if (!Exists(file)) return true;
            std::string error;
            // The move that failed at load time is tried again at each save, as its cause may have
            // passed.
            if (const auto kept = engine::AtomicFile::MoveAside(file, &error)) {
                spdlog::info("BDataHelper: the damaged {} is now kept as {}", name,
                             kept->filename().string());
                // From here on saves take the default branch and do not move the new file aside.
                data.SetOrigin(BDataOrigin::Damaged);
                return true;
            }
            return refuse("its damaged file still cannot be moved aside and is not written over");
        }
        // Here the file was absent, was read into the record, or has already been moved aside, so
        // writing loses nothing unread.
        default:
            return true;
    }
}

bool BDataHelper::Save(BDataRecord& data, std::string_view filePath) {
    const auto file = FileFor(filePath);
    if (!file) {
        spdlog::warn("BDataHelper: no data folder; {} is kept in memory only", filePath);
        return false;
    }
    if (!MayReplace(data, *file)) return false;
    std::vector<std::uint8_t> bytes;
    try {
        // Encoding finishes before the disk is touched, so an exception here leaves the folder and
        // the old file as they were.
        bytes = BDataSerializer::ToBytes(data.ToJson(), data.formatVersion());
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
    // Needed for the next save: a record still marked NoDataFolder would find the file just
    // written and be refused.
    data.SetOrigin(BDataOrigin::Stored);
    return true;
}

bool BDataHelper::SaveAll() {
    // Checked once up front; otherwise Save would log a warning for every live record.
    if (!RootFolder()) {
        spdlog::debug("BDataHelper: no data folder; the records are kept in memory only");
        return false;
    }
    bool ok = true;
    // Save stands before `&& ok` so that one failure does not skip the remaining records.
    for (BDataRecord* record : BDataRegistry::live())
        ok = Save(*record, record->fullTypeName()) && ok;
    return ok;
}

bool BDataHelper::Delete(std::string_view filePath) {
    const auto file = FileFor(filePath);
    if (!file) return false;
    std::error_code ec;
    // Removing a file that does not exist sets no error, so deleting an absent record returns
    // true.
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
    if (!std::filesystem::is_directory(*root, ec)) return true;
    bool ok = true;
    for (std::filesystem::directory_iterator it(*root, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;  // only the files directly in the folder
        // Kept apart from `ec`, which ends the loop when set; one file that cannot be removed must
        // not stop the others. Copies set aside as damaged sit in this folder and are removed as
        // well.
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
        if (removeError) {
            spdlog::warn("BDataHelper: cannot delete {}: {}", it->path().string(),
                         removeError.message());
            ok = false;
        }
    }
    if (ec) {
        spdlog::warn("BDataHelper: cannot list {}: {}", root->string(), ec.message());
        ok = false;
    }
    return ok;
}

namespace {

/// Every live record back to its first run; with the files gone, saving them is safe again.
void StartOver(bool filesDeleted) {
    // Records are reset rather than destroyed, so references to them stay valid. Unknown fields
    // need their own call because ResetToDefaults leaves them, and ToJson would write them back.
    for (BDataRecord* record : BDataRegistry::live()) {
        record->ResetToDefaults();
        record->ForgetUnknownFields();
        if (filesDeleted) {
            record->SetOrigin(BDataOrigin::Fresh);
            record->refusalLogged = false;
        }
    }
}

}  // namespace

bool BDataHelper::DeleteAll(engine::PreferenceStore& preferences) {
    preferences.DeleteAll();
    bool ok = preferences.Save();
    // The files are deleted even when saving the preferences failed, because the call comes before
    // `&& ok`.
    ok = DeleteRecordFiles() && ok;
    StartOver(RootFolder().has_value());
    spdlog::info("BDataHelper: all player data cleared");
    return ok;
}

bool BDataHelper::DeleteAll() {
    if (!engine::Engine::HasInstance()) {
        // Nothing stored anywhere; the live records still start over.
        StartOver(false);
        return true;
    }
    return DeleteAll(engine::Engine::Get().preferences());
}

void BDataHelper::ResetForTests() {
    BDataRegistry::Clear();
}

}  // namespace game
