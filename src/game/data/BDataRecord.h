#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

/// Where a live record's values came from, which decides whether a save may replace its file.
enum class BDataOrigin {
    /// No file yet (first run, or the data was cleared): saving creates it.
    Fresh,
    /// Read from its file.
    Stored,
    /// The file was unreadable; it was moved aside as "<name>.damaged-<time>" and the record
    /// started from its defaults.
    Damaged,
    /// The file was unreadable and could not be moved aside: the record is not saved over it
    /// until it can be.
    DamagedInPlace,
    /// First touched while there was no data folder to read from: it is never saved over a file
    /// that is there by now, so a record touched too early cannot wipe the stored progress.
    NoDataFolder,
};

/// What the store needs of every persistent player record, whatever its type: its file name,
/// its fields as a name-keyed map for the serializer, and the first-run reset. The records derive
/// from BDataBlock of themselves, which implements all of this from the record's field list.
///
/// Fields this version does not know (written by a newer version of the game) are kept as they
/// were read, with the newer format version, and written back with the record.
class BDataRecord {
public:
    virtual ~BDataRecord() = default;

    /// The record type's full name, namespace included ("Game.DataResource"): its file name.
    virtual std::string_view fullTypeName() const = 0;
    /// The stored fields, keyed by field name ("_gem"), with the unknown fields that were read;
    /// fields still empty are left out.
    virtual nlohmann::json ToJson() const = 0;
    /// Takes every field of `fields` that is present with the right kind of value (numbers
    /// clamped to their field's range); the others stay empty (Init gives them their defaults).
    /// Keys it does not know, other than the format version, are kept for ToJson.
    virtual void FromJson(const nlohmann::json& fields) = 0;
    /// Puts every field back to its first-run default in place, notifying followers.
    virtual void ResetToDefaults() = 0;
    /// Stops saving on pause and quit.
    virtual void Detach() = 0;

    BDataOrigin origin() const { return origin_; }
    void SetOrigin(BDataOrigin origin) { origin_ = origin; }
    /// The format version to write: this game's, or the newer one the file was written with.
    std::int64_t formatVersion() const { return formatVersion_; }
    /// The fields read that this version does not know.
    const nlohmann::json& unknownFields() const { return unknownFields_; }
    /// Drops the unknown fields and the newer version (all data cleared).
    void ForgetUnknownFields();
    /// Whether a refused save was already logged (one line per record and run).
    bool refusalLogged = false;

protected:
    BDataRecord();
    BDataRecord(const BDataRecord&) = delete;
    BDataRecord& operator=(const BDataRecord&) = delete;

    nlohmann::json unknownFields_;
    std::int64_t formatVersion_;

private:
    BDataOrigin origin_ = BDataOrigin::Fresh;
};

}  // namespace game
