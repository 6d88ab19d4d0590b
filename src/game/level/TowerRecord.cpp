/*
 * Reads typed fields out of one JSON device record through chained calls that share a single
 * stored problem text. Each reader gets its value from Find, checks the type, then either writes
 * the output or calls Fail. Once a problem is set Find returns null, so the rest of the chain does
 * nothing. Outputs written before the problem keep their new values, which is why ok() has to be
 * checked before the config is used.
 */
#include "game/level/TowerRecord.h"

#include <cmath>
#include <limits>

namespace game {

const nlohmann::json* TowerRecord::Find(const char* key) {
    // Without this a later bad field would overwrite the text of the first one.
    if (!ok()) return nullptr;  // the first problem stands
    const auto it = record_.find(key);
    // An explicit null counts as missing, so the caller's default stays.
    if (it == record_.end() || it->is_null()) return nullptr;
    return &*it;
}

void TowerRecord::Fail(const char* key, const char* expected) {
    // The key must be one Find has just returned, since at() throws on an absent key.
    problem_ =
        fmt::format("field '{}' must be {} (found {})", key, expected, record_.at(key).dump());
}

TowerRecord& TowerRecord::Int(const char* key, int& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return *this;
    if (v->is_number_integer()) {
        const auto n = v->get<long long>();
        // Compared while still a long long: 3000000000 is refused here instead of being narrowed
        // to a wrong int.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            Fail(key, "an integer in range");
            return *this;
        }
        out = static_cast<int>(n);
        return *this;
    }
    if (v->is_number_float()) {  // 3.0 reads as 3; 2.5 is a mistake
        const double d = v->get<double>();
        if (std::isfinite(d) && d == std::floor(d) &&
            std::fabs(d) <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return *this;
        }
    }
    Fail(key, "an integer");
    return *this;
}

TowerRecord& TowerRecord::Float(const char* key, float& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return *this;
    if (v->is_number()) {
        const double d = v->get<double>();
        if (std::isfinite(d)) {
            out = static_cast<float>(d);
            return *this;
        }
    }
    Fail(key, "a number");
    return *this;
}

TowerRecord& TowerRecord::Bool(const char* key, bool& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return *this;
    if (v->is_boolean()) {
        out = v->get<bool>();
        return *this;
    }
    Fail(key, "true or false");
    return *this;
}

TowerRecord& TowerRecord::String(const char* key, std::string& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return *this;
    if (v->is_string()) {
        out = v->get<std::string>();
        return *this;
    }
    Fail(key, "a string");
    return *this;
}

TowerRecord& TowerRecord::Base(TowerConfig& out) {
    return String("avatar", out.avatar)
        .String("skin", out.skin)
        .Int("goldPrice", out.goldPrice)
        .Int("energyPrice", out.energyPrice)
        .Int("goldRemove", out.goldRemove);
}

}  // namespace game
