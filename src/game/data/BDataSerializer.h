#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BValue.h"

namespace game {

/// A stored dictionary field (string key to flag), ordered by key.
using BDictionary = std::map<std::string, bool, std::less<>>;

/// The values a stored number field may hold; a stored value outside is clamped to it (logged).
template <typename V>
struct BRange {
    V min;
    V max;
};
/// Counts: stocks, currencies, level indices.
inline constexpr BRange<int> kCountRange{0, std::numeric_limits<int>::max()};

/// The record files' byte format and the per-field rules behind it.
///
/// A record file is one CBOR map (RFC 8949): each field is stored under its own name ("_gem")
/// with its held value, plus "$version" (kFormatVersion, or the higher version of a newer game
/// that wrote the file). Because fields are found by name, a file written before a field existed
/// loads with that field empty (then defaulted by Init); keys this version does not know are
/// kept by the record and written back unchanged. A field whose stored value has the wrong kind
/// (text where a number belongs, a number beyond the held type, a non-finite float) is treated
/// as missing and logged; a number of the right kind outside the field's BRange is clamped into
/// it and logged.
///
/// Decoding never throws and never recurses on the input: the bytes are first walked without
/// recursion and refused when they nest deeper than kMaxDepth, declare more content than they
/// hold, carry tags or reserved codes, or have bytes after the map.
///
/// Fields are held as empty-able slots: a BValue field is a shared_ptr (empty until loaded or
/// defaulted), a dictionary an optional map.
class BDataSerializer {
public:
    static constexpr const char* kVersionKey = "$version";
    static constexpr int kFormatVersion = 1;
    /// Deepest nesting of arrays, maps and chunked strings a record file may have (the records
    /// themselves use two levels).
    static constexpr int kMaxDepth = 32;
    /// Largest record file read (a record is a few hundred bytes).
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    /// The bytes of a file holding `fields`, marked with format `version`.
    static std::vector<std::uint8_t> ToBytes(const nlohmann::json& fields,
                                             std::int64_t version = kFormatVersion);
    /// The field map in `bytes` ("$version" left in); nullopt with `error` set when they are not
    /// a well-formed CBOR map. Never throws: safe on any bytes.
    static std::optional<nlohmann::json> FromBytes(std::string_view bytes, std::string& error);
    /// The format version of a decoded field map: its "$version" when that is a whole number,
    /// else kFormatVersion.
    static std::int64_t VersionOf(const nlohmann::json& fields);

    // --- one field -----------------------------------------------------------------------
    template <typename V>
    static void Write(nlohmann::json& out, const char* name, const std::shared_ptr<BValue<V>>& f) {
        if (f) out[name] = f->value();
    }
    static void Write(nlohmann::json& out, const char* name, const std::optional<BDictionary>& f);

    template <typename V, typename... Range>
    static void Read(const nlohmann::json& in, const char* name, std::shared_ptr<BValue<V>>& f,
                     std::string_view record, const Range&... range) {
        static_assert(sizeof...(Range) <= 1, "a field has at most one range");
        const auto it = in.find(name);
        if (it == in.end()) return;
        V value{};
        if (!Decode(*it, value)) {
            LogBadField(record, name);
            return;
        }
        if constexpr (sizeof...(Range) == 1) value = Clamp(record, name, value, range...);
        f = std::make_shared<BValue<V>>(std::move(value));
    }
    static void Read(const nlohmann::json& in, const char* name, std::optional<BDictionary>& f,
                     std::string_view record);

    template <typename V, typename D, typename... Range>
    static void FillDefault(std::shared_ptr<BValue<V>>& f, const D& fallback, const Range&...) {
        if (!f) f = std::make_shared<BValue<V>>(static_cast<V>(fallback));
    }
    static void FillDefault(std::optional<BDictionary>& f, const BDictionary& fallback);

    template <typename V, typename D, typename... Range>
    static void Reset(std::shared_ptr<BValue<V>>& f, const D& fallback, const Range&...) {
        if (f)
            f->SetValue(static_cast<V>(fallback));
        else
            f = std::make_shared<BValue<V>>(static_cast<V>(fallback));
    }
    static void Reset(std::optional<BDictionary>& f, const BDictionary& fallback);

private:
    template <typename V, typename R>
    static V Clamp(std::string_view record, const char* name, V value, const BRange<R>& range) {
        const V low = static_cast<V>(range.min);
        const V high = static_cast<V>(range.max);
        if (value >= low && value <= high) return value;
        const V clamped = value < low ? low : high;
        LogClamped(record, name, Text(value), Text(low), Text(high), Text(clamped));
        return clamped;
    }
    template <typename V>
    static std::string Text(V value) {
        char buffer[48];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    static void LogClamped(std::string_view record, std::string_view field,
                           const std::string& value, const std::string& low,
                           const std::string& high, const std::string& clamped);
    static bool Decode(const nlohmann::json& j, int& out);
    static bool Decode(const nlohmann::json& j, std::int64_t& out);
    static bool Decode(const nlohmann::json& j, float& out);
    static bool Decode(const nlohmann::json& j, bool& out);
    static bool Decode(const nlohmann::json& j, std::string& out);
    static void LogBadField(std::string_view record, std::string_view field);
};

}  // namespace game
