/*
 * Turns a record's field map into CBOR bytes and back, and moves single fields between that map
 * and their empty-able slots. Loading runs in stages: CheckShape walks the raw bytes, the JSON
 * library builds the document, then Read fetches one field at a time by name through the Decode
 * overloads. A failure in the first two stages rejects the whole file with an error text, while a
 * bad field costs only itself, since its slot keeps what it held. FillDefault has to come after
 * the reads, because it fills only slots that are still empty. Nothing here keeps state between
 * calls.
 */
#include "game/data/BDataSerializer.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {

/// One open container while the bytes are walked: a definite array or map counts down the items
/// it still holds; an indefinite one (or a chunked string) runs to its break byte.
struct OpenItem {
    // Counts single items, so a map starts at twice its number of pairs.
    std::uint64_t left = 0;
    bool indefinite = false;
    int chunkMajor = -1;  // for a chunked string: the major type each chunk must have
    bool map = false;
    std::uint64_t seen = 0;  // items of an indefinite map so far (keys and values)
};

/// Walks a CBOR document without recursion and without building it, and says what is wrong with
/// it for a record file (empty when nothing is). Every declared length is checked against the
/// bytes that are left before anything is read or reserved.
std::string CheckShape(std::string_view bytes, int maxDepth) {
    // Read as unsigned bytes: plain char may be signed, and a byte such as 0xa1 would then shift
    // to a negative major type.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    std::vector<OpenItem> open;
    bool topSeen = false;
    while (true) {
        while (!open.empty() && !open.back().indefinite && open.back().left == 0) open.pop_back();
        // The pop above cascades, so an item that completes several nested containers closes them
        // all before this test. The walk ends once the one top-level item is complete.
        if (open.empty() && topSeen) break;
        if (pos >= size) return size == 0 ? "empty file" : "cut short";
        const std::uint8_t initial = data[pos++];
        const int major = initial >> 5;
        const int info = initial & 0x1f;

        // Tested before the parent's bookkeeping, so a break is never counted as an item of the
        // container it ends.
        if (initial == 0xff) {  // break: ends the innermost indefinite item
            if (open.empty() || !open.back().indefinite) return "unexpected break byte";
            if (open.back().map && open.back().seen % 2 != 0) return "map key without a value";
            open.pop_back();
            continue;
        }
        // Each item is charged to its parent before its own content is walked. A definite parent
        // has at least one item left here, as full ones were popped above, so the subtraction
        // cannot wrap.
        if (!open.empty()) {
            OpenItem& parent = open.back();
            if (parent.chunkMajor >= 0 && (major != parent.chunkMajor || info == 31))
                return "bad chunk in a chunked string";
            if (parent.indefinite)
                ++parent.seen;
            else
                --parent.left;
        } else {
            topSeen = true;
        }

        std::uint64_t argument = 0;
        bool indefinite = false;
        if (info < 24) {
            argument = static_cast<std::uint64_t>(info);
        } else if (info <= 27) {
            // Codes 24 to 27 mean 1, 2, 4 or 8 following bytes, most significant first. For
            // example 0x19 0x01 0x00 has info 25, so width 2 and argument 256.
            const std::size_t width = std::size_t{1} << (info - 24);
            if (size - pos < width) return "cut short";
            for (std::size_t i = 0; i < width; ++i) argument = (argument << 8) | data[pos + i];
            pos += width;
        } else if (info == 31 && major >= 2 && major <= 5) {
            indefinite = true;
        } else {
            return "reserved or malformed item";
        }

        const std::size_t left = size - pos;
        switch (major) {
            case 0:
            case 1:
            case 7:
                break;  // numbers and simple values: the argument was all there is
            case 2:
            case 3:
                if (indefinite) {
                    open.push_back({0, true, major, false, 0});
                } else {
                    // Compared before pos moves, so a huge declared length can neither wrap pos
                    // nor push it past the end.
                    if (argument > left) return "a string longer than the file";
                    pos += static_cast<std::size_t>(argument);
                }
                break;
            case 4:
                // Every item takes at least one byte, so a count above the bytes left cannot be
                // honest.
                if (indefinite)
                    open.push_back({0, true, -1, false, 0});
                else if (argument > left)
                    return "an array longer than the file";
                else if (argument > 0)
                    open.push_back({argument, false, -1, false, 0});
                break;
            case 5:
                // A pair takes at least two bytes: with 5 bytes left, 2 pairs may fit and 3 are
                // refused. The same bound keeps the doubling below from overflowing.
                if (indefinite)
                    open.push_back({0, true, -1, true, 0});
                else if (argument > left / 2)
                    return "a map longer than the file";
                else if (argument > 0)
                    open.push_back({argument * 2, false, -1, true, 0});
                break;
            default:
                return "tagged items are not used in records";
        }
        // Checked after the push, so exactly maxDepth open containers pass and one more fails.
        // Empty definite containers are never pushed and do not count.
        if (open.size() > static_cast<std::size_t>(maxDepth))
            return "nested deeper than " + std::to_string(maxDepth) + " levels";
    }
    if (pos != size) return "bytes after the end of the record";
    return {};
}

}  // namespace

std::vector<std::uint8_t> BDataSerializer::ToBytes(const nlohmann::json& fields,
                                                   std::int64_t version) {
    // Works on a copy, so the caller's map does not gain the version key. Anything that is not an
    // object is written as a map holding only the version.
    nlohmann::json doc = fields.is_object() ? fields : nlohmann::json::object();
    doc[kVersionKey] = version;
    return nlohmann::json::to_cbor(doc);
}

std::optional<nlohmann::json> BDataSerializer::FromBytes(std::string_view bytes,
                                                         std::string& error) {
    // Must come before from_cbor, since it bounds the nesting and the declared sizes that the
    // library then acts on.
    error = CheckShape(bytes, kMaxDepth);
    if (!error.empty()) return std::nullopt;
    nlohmann::json doc;
    try {
        // No exceptions for plain parse errors: a damaged file gives a discarded value. Anything
        // the reader still throws (sizes it cannot hold) is caught below.
        doc = nlohmann::json::from_cbor(bytes.begin(), bytes.end(), true, false);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    // Still reachable after the shape check, which does not look at key types: a map with a number
    // as key passes the walk but is refused by the reader.
    if (doc.is_discarded()) {
        error = "not a CBOR document";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a map of fields";
        return std::nullopt;
    }
    return doc;
}

std::int64_t BDataSerializer::VersionOf(const nlohmann::json& fields) {
    const auto v = fields.find(kVersionKey);
    // is_number_integer also holds for unsigned values, so this lets both kinds through.
    if (v == fields.end() || !v->is_number_integer()) return kFormatVersion;
    // Saturates instead of converting: 2^63 would otherwise turn into a negative version and look
    // older than this game's.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return INT64_MAX;
    return v->get<std::int64_t>();
}

void BDataSerializer::Write(nlohmann::json& out, const char* name,
                            const std::optional<BDictionary>& f) {
    // An empty slot leaves the key out altogether, whereas a dictionary without entries is still
    // written as an empty map.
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
    // Built aside and moved in at the end, so the loaded entries replace the slot's old content
    // rather than merge with it. One bad entry loses only itself, not the whole dictionary.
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
    // A loaded dictionary counts as filled even when it has no entries.
    if (!f) f = fallback;
}

void BDataSerializer::Reset(std::optional<BDictionary>& f, const BDictionary& fallback) {
    // When the slot already holds a map, this assigns into that same object, so references to the
    // dictionary stay valid, though those to its entries may not.
    f = fallback;
}

bool BDataSerializer::Decode(const nlohmann::json& j, int& out) {
    std::int64_t wide = 0;
    // Goes through 64 bits so that a large number is refused, not truncated: 4294967297 would
    // otherwise become 1. Being refused, it ends up as the field's default and is not clamped to
    // the range's maximum.
    if (!Decode(j, wide)) return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(wide);
    return true;
}

bool BDataSerializer::Decode(const nlohmann::json& j, std::int64_t& out) {
    // Unsigned values are handled first because they would also pass the integer test below, where
    // a value above the signed maximum would change sign.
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
    // Whole numbers are accepted too, so a stored 1 reads as 1.0.
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Has to precede the cast, as converting a double beyond float's range, such as 1e39, is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool BDataSerializer::Decode(const nlohmann::json& j, bool& out) {
    // Strict on kind: a stored 0 or 1 is not taken as a flag.
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool BDataSerializer::Decode(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

void BDataSerializer::LogClamped(std::string_view record, std::string_view field,
                                 const std::string& value, const std::string& low,
                                 const std::string& high, const std::string& clamped) {
    spdlog::warn("{}: stored field '{}' holds {}, outside {}..{}; using {}", record, field, value,
                 low, high, clamped);
}

void BDataSerializer::LogBadField(std::string_view record, std::string_view field) {
    spdlog::warn("{}: stored field '{}' has the wrong kind of value; using its default", record,
                 field);
}

}  // namespace game
