/*
 * Reads the build menu's tabs from JSON and falls back to a built-in set. Load and Parse both hand
 * their parsed document to FromJson, which logs and skips bad entries instead of rejecting the
 * whole list. Only Load falls back to Defaults; Parse returns an empty list on failure.
 */
#include "game/ui/BuildTabConfig.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/storage/Resources.h"

namespace game {

namespace {

std::vector<BuildTabConfig> FromJson(const nlohmann::json& root) {
    std::vector<BuildTabConfig> tabs;
    // A root that is not an object gives the end iterator too, so one test covers both a wrong
    // root and a missing key.
    const auto list = root.is_object() ? root.find("tabs") : root.end();
    if (list == root.end() || !list->is_array()) {
        spdlog::error("BuildTabConfig: '{}' has no \"tabs\" list", BuildTabConfig::kResource);
        return tabs;
    }
    // Shared by all tabs, so a tower kind appears once in the whole menu. A kind listed on tabs 0
    // and 2 stays on tab 0, and a repeat within one tab is dropped as well.
    std::set<TowerType> listed;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            spdlog::error("BuildTabConfig: tab {} is not an object; skipped", i);
            continue;
        }
        BuildTabConfig tab;
        if (const auto it = entry.find("name"); it != entry.end() && it->is_string())
            tab.name = it->get<std::string>();
        if (const auto it = entry.find("towers"); it != entry.end() && it->is_array()) {
            for (const auto& kind : *it) {
                // An entry that is not text is treated like an unknown name, so both end in the
                // same message.
                const auto type =
                    kind.is_string() ? ParseTowerType(kind.get<std::string>()) : std::nullopt;
                if (!type) {
                    spdlog::error("BuildTabConfig: tab {} lists an unknown kind {}; skipped", i,
                                  kind.dump());
                    continue;
                }
                if (!listed.insert(*type).second) {
                    spdlog::error("BuildTabConfig: tab {} lists {} again; kept on its first tab", i,
                                  ToString(*type));
                    continue;
                }
                tab.towerTypes.push_back(*type);
            }
        }
        // A tab is kept even if its name or towers are missing or all its kinds were skipped.
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

}  // namespace

std::vector<BuildTabConfig> BuildTabConfig::Parse(const std::string& json) {
    // The `false` turns exceptions off; bad input comes back as a discarded value, tested next.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        spdlog::error("BuildTabConfig: '{}' is not valid JSON", kResource);
        return {};
    }
    return FromJson(root);
}

std::vector<BuildTabConfig> BuildTabConfig::Load(const engine::Resources& resources) {
    const auto json = resources.LoadJson(kResource);
    std::vector<BuildTabConfig> tabs = json ? FromJson(*json) : std::vector<BuildTabConfig>{};
    // Covers a resource that did not load, one without a tab list, and a list with no usable
    // entry. A single tab without towers is enough to keep the defaults out.
    if (tabs.empty()) {
        spdlog::warn("BuildTabConfig: no authored build tabs; the built-in ones are used");
        return Defaults();
    }
    return tabs;
}

// These lists do not pass through FromJson, so its check for repeats does not cover them; keep
// each kind on one tab by hand.
std::vector<BuildTabConfig> BuildTabConfig::Defaults() {
    using T = TowerType;
    return {
        {"基础", {T::Gun, T::EnergyGenerator, T::RepairEngine, T::Atm1, T::Atm2, T::Atm3, T::Atm4}},
        {"辅助",
         {T::Siren, T::CoinEngine, T::ChemicalBottle, T::PowerBooster, T::NavigationSystem}},
        {"防御", {T::ShockEngine, T::Fridge, T::ScanMachine, T::DeathMachine, T::Trap}},
    };
}

}  // namespace game
