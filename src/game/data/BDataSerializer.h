#pragma once

#include <cstdint>
#include <functional>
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

/// The record files' byte format and the per-field rules behind it.
///
/// A record file is one CBOR map (RFC 8949): each field is stored under its own name ("_gem")
/// with its held value, plus "$version" (kFormatVersion). Because fields are found by name, a
/// file written before a field existed loads with that field empty (then defaulted by Init), and
/// keys the game no longer knows are ignored. A field whose stored value has the wrong kind
/// (text where a number belongs, a number outside the field's range, a non-finite float) is
/// treated as missing and logged.
///
/// Fields are held as empty-able slots: a BValue field is a shared_ptr (empty until loaded or
/// defaulted), a dictionary an optional map.
class BDataSerializer {
public:
    static constexpr const char* kVersionKey = "$version";
    static constexpr int kFormatVersion = 1;

    /// The bytes of a file holding `fields`.
    static std::vector<std::uint8_t> ToBytes(const nlohmann::json& fields);
    /// The field map in `bytes`; nullopt with `error` set when they are not a CBOR map.
    static std::optional<nlohmann::json> FromBytes(std::string_view bytes, std::string& error);

    // --- one field -----------------------------------------------------------------------
    template <typename V>
    static void Write(nlohmann::json& out, const char* name, const std::shared_ptr<BValue<V>>& f) {
        if (f) out[name] = f->value();
    }
    static void Write(nlohmann::json& out, const char* name, const std::optional<BDictionary>& f);

    template <typename V>
    static void Read(const nlohmann::json& in, const char* name, std::shared_ptr<BValue<V>>& f,
                     std::string_view record) {
        const auto it = in.find(name);
        if (it == in.end()) return;
        V value{};
        if (Decode(*it, value))
            f = std::make_shared<BValue<V>>(std::move(value));
        else
            LogBadField(record, name);
    }
    static void Read(const nlohmann::json& in, const char* name, std::optional<BDictionary>& f,
                     std::string_view record);

    template <typename V, typename D>
    static void FillDefault(std::shared_ptr<BValue<V>>& f, const D& fallback) {
        if (!f) f = std::make_shared<BValue<V>>(static_cast<V>(fallback));
    }
    static void FillDefault(std::optional<BDictionary>& f, const BDictionary& fallback);

    template <typename V, typename D>
    static void Reset(std::shared_ptr<BValue<V>>& f, const D& fallback) {
        if (f)
            f->SetValue(static_cast<V>(fallback));
        else
            f = std::make_shared<BValue<V>>(static_cast<V>(fallback));
    }
    static void Reset(std::optional<BDictionary>& f, const BDictionary& fallback);

private:
    static bool Decode(const nlohmann::json& j, int& out);
    static bool Decode(const nlohmann::json& j, std::int64_t& out);
    static bool Decode(const nlohmann::json& j, float& out);
    static bool Decode(const nlohmann::json& j, bool& out);
    static bool Decode(const nlohmann::json& j, std::string& out);
    static void LogBadField(std::string_view record, std::string_view field);
};

}  // namespace game
