// The player's record files: bytes as they would be found in the data folder, decoded and taken
// by every record type, then written back and read again.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "game/data/BDataSerializer.h"
#include "game/data/DataBooster.h"
#include "game/data/DataDailyGift.h"
#include "game/data/DataLevel.h"
#include "game/data/DataMaster.h"
#include "game/data/DataResource.h"
#include "game/data/DataSettings.h"
#include "game/data/DataSkillTree.h"
#include "game/data/DataSkin.h"
#include "game/data/DataTutorial.h"

namespace {

/// A record takes what it can of the fields; what it then writes must read back the same.
template <typename Record>
void TakeFields(const nlohmann::json& fields) {
    Record record;
    record.FromJson(fields);
    const nlohmann::json written = record.ToJson();
    const std::vector<std::uint8_t> bytes = game::BDataSerializer::ToBytes(written);
    std::string error;
    const auto reread = game::BDataSerializer::FromBytes(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    fuzz::Require(reread.has_value(), "a written record reads back");
    Record again;
    again.FromJson(*reread);
    // Compared as bytes: a kept field may hold a NaN, which never equals itself as a value.
    fuzz::Require(game::BDataSerializer::ToBytes(again.ToJson()) == bytes,
                  "a written record reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto fields = game::BDataSerializer::FromBytes(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!fields) return 0;
    TakeFields<game::DataBooster>(*fields);
    TakeFields<game::DataDailyGift>(*fields);
    TakeFields<game::DataLevel>(*fields);
    TakeFields<game::DataMaster>(*fields);
    TakeFields<game::DataResource>(*fields);
    TakeFields<game::DataSettings>(*fields);
    TakeFields<game::DataSkillTree>(*fields);
    TakeFields<game::DataSkin>(*fields);
    TakeFields<game::DataTutorial>(*fields);
    return 0;
}
