/*
 * Gives a record its empty carry-over state, no unknown fields and the current format version, at
 * construction and on request.
 */
#include "game/data/BDataRecord.h"

#include "game/data/BDataSerializer.h"

namespace game {

BDataRecord::BDataRecord()
    : unknownFields_(nlohmann::json::object()), formatVersion_(BDataSerializer::kFormatVersion) {}

void BDataRecord::ForgetUnknownFields() {
    unknownFields_ = nlohmann::json::object();
    formatVersion_ = BDataSerializer::kFormatVersion;
}

}  // namespace game
