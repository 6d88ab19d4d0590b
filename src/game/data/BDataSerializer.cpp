/*
 * Turns a record's fields into CBOR bytes and back, with a JSON object as the form in between. On
 * load, FromBytes yields the field map, Read fills each slot that has a usable stored value, and
 * FillDefault then covers the slots still empty. On save, Write skips empty slots and ToBytes adds
 * the version. Nothing here keeps state between calls.
 */
#include "game/data/BDataSerializer.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

namespace game {

std::vector<std::uint8_t> BDataSerializer::ToBytes(const nlohmann::json& fields) {
    // Anything but an object, null included, is saved as a map holding just the version.
    nlohmann::json doc = fields.is_object() ? fields : nlohmann::json::object();
    doc[kVersionKey] = kFormatVersion;
    return nlohmann::json::to_cbor(doc);
}

std::optional<nlohmann::json> BDataSerializer::FromBytes(std::string_view bytes,
                                                         std::string& error) {
    // No exceptions: a damaged file gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::from_cbor(bytes.begin(), bytes.end(), true, false);
    // Parsing is strict, so bytes left over after the first value also end here.
    if (doc.is_discarded()) {
        error = "not a CBOR document";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a map of fields";
        return std::nullopt;
    }
    // The version is taken out so that callers see just fields; a newer number warns but does not
    // stop the load.
    if (const auto v = doc.find(kVersionKey); v != doc.end()) {
        if (v->is_number_integer() && v->get<std::int64_t>() > kFormatVersion)
            spdlog::warn("Record written by a newer format ({} > {}); reading the fields it shares",
                         v->get<std::int64_t>(), kFormatVersion);
        doc.erase(v);
    }
    return doc;
}

void BDataSerializer::Write(nlohmann::json& out, const char* name,
                            const std::optional<BDictionary>& f) {
    if (!f) return;
    nlohmann::json map = nlohmann::json::object();
    for (const auto& [key, flag] : *f) map[key] = flag;
    out[name] = std::move(map);
}

void BDataSerializer::Read(const nlohmann::json& in, const char* name,
                           std::optional<BDictionary>& f, std::string_view record) {
    const auto it = in.find(name);
    if (it == in.end()) return;
    if (!it->is_object()) {
        LogBadField(record, name);
        return;
    }
    // Built aside and moved in at the end, so the slot's old content is replaced as a whole: {"a":
    // true, "b": 3} gives {a: true} and one dropped entry.
    BDictionary map;
    int dropped = 0;
    for (const auto& [key, flag] : it->items()) {
        if (flag.is_boolean())
            map.emplace(key, flag.get<bool>());
        else
            ++dropped;
    }
    if (dropped > 0)
        spdlog::warn("{}: {} entries of '{}' are not flags and were dropped", record, dropped,
                     name);
    f = std::move(map);
}

void BDataSerializer::FillDefault(std::optional<BDictionary>& f, const BDictionary& fallback) {
    if (!f) f = fallback;
}

void BDataSerializer::Reset(std::optional<BDictionary>& f, const BDictionary& fallback) {
    f = fallback;
}

bool BDataSerializer::Decode(const nlohmann::json& j, int& out) {
    std::int64_t wide = 0;
    if (!Decode(j, wide)) return false;
    // Checked while still wide, so that 2147483648 fails for a 32-bit int instead of wrapping to a
    // negative number.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(wide);
    return true;
}

bool BDataSerializer::Decode(const nlohmann::json& j, std::int64_t& out) {
    // Unsigned values also count as integers in the library, so they are tested first; one above
    // the signed maximum would otherwise turn negative.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (!j.is_number_integer()) return false;
    out = j.get<std::int64_t>();
    return true;
}

bool BDataSerializer::Decode(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Checked as a double because narrowing a value beyond float's range, such as 1e39, is
    // undefined. Integers pass too: a stored 1 reads as 1.0.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool BDataSerializer::Decode(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool BDataSerializer::Decode(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

void BDataSerializer::LogBadField(std::string_view record, std::string_view field) {
    spdlog::warn("{}: stored field '{}' has the wrong kind of value; using its default", record,
                 field);
}

}  // namespace game
