#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

/// What the store needs of every persistent player record, whatever its type: its file name,
/// its fields as a name-keyed map for the serializer, and the first-run reset. The records derive
/// from BDataBlock of themselves, which implements all of this from the record's field list.
class BDataRecord {
public:
    virtual ~BDataRecord() = default;

    /// The record type's full name, namespace included ("Game.DataResource"): its file name.
    virtual std::string_view fullTypeName() const = 0;
    /// The stored fields, keyed by field name ("_gem"); fields still empty are left out.
    virtual nlohmann::json ToJson() const = 0;
    /// Takes every field of `fields` that is present with the right kind of value; the others
    /// stay empty (Init gives them their defaults). Never throws.
    virtual void FromJson(const nlohmann::json& fields) = 0;
    /// Puts every field back to its first-run default in place, notifying followers.
    virtual void ResetToDefaults() = 0;
    /// Stops saving on pause and quit.
    virtual void Detach() = 0;

protected:
    BDataRecord() = default;
    BDataRecord(const BDataRecord&) = delete;
    BDataRecord& operator=(const BDataRecord&) = delete;
};

}  // namespace game
