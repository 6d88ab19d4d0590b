#pragma once

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/level/TowerConfig.h"
#include "game/level/TowerTemplate.h"
#include "game/level/TowerType.h"

namespace game {

/// Reads the fields of one authored per-level device record. A missing field keeps its default;
/// a field of the wrong type is a problem, and the first problem marks the whole record bad.
///
///     TowerRecord r(json);
///     r.Int("goldPrice", config.goldPrice).Float("damage", config.damage);
///     if (!r.ok()) spdlog::error("... {}", r.problem());
class TowerRecord {
public:
    explicit TowerRecord(const nlohmann::json& record) : record_(record) {}

    TowerRecord& Int(const char* key, int& out);
    TowerRecord& Float(const char* key, float& out);
    TowerRecord& Bool(const char* key, bool& out);
    TowerRecord& String(const char* key, std::string& out);
    /// The fields every device record shares (avatar, skin, prices, refund).
    TowerRecord& Base(TowerConfig& out);

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

private:
    const nlohmann::json* Find(const char* key);
    void Fail(const char* key, const char* expected);

    const nlohmann::json& record_;
    std::string problem_;
};

/// The template's per-level records as the kind's config type, in order. `extra(record, config)`
/// reads the kind's own fields. A malformed record is logged with the kind and its index and
/// skipped; the remaining records keep their order.
template <typename C, typename Extra>
std::vector<C> ReadTowerLevels(const TowerTemplate& tpl, Extra extra) {
    std::vector<C> configs;
    configs.reserve(tpl.levels.size());
    for (size_t i = 0; i < tpl.levels.size(); ++i) {
        const nlohmann::json& json = tpl.levels[i];
        if (!json.is_object()) {
            spdlog::error("Device {}: level record {} is not an object; skipped",
                          ToString(tpl.type), i);
            continue;
        }
        C config;
        TowerRecord record(json);
        record.Base(config);
        extra(record, config);
        if (!record.ok()) {
            spdlog::error("Device {}: level record {} skipped: {}", ToString(tpl.type), i,
                          record.problem());
            continue;
        }
        configs.push_back(std::move(config));
    }
    if (configs.empty())
        spdlog::error("Device {}: no usable level record; it has no levels", ToString(tpl.type));
    return configs;
}

/// As above for kinds whose records add nothing to the shared fields.
template <typename C>
std::vector<C> ReadTowerLevels(const TowerTemplate& tpl) {
    return ReadTowerLevels<C>(tpl, [](TowerRecord&, C&) {});
}

}  // namespace game
