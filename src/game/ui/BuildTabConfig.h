#pragma once

#include <string>
#include <vector>

#include "game/level/TowerType.h"

namespace engine {
class Resources;
}

namespace game {

/// One tab of the build panel: its caption and the device kinds it offers, in order. Authored in
/// data/build_tabs.json as {"tabs": [{"name": "...", "towers": ["Gun", ...]}, ...]}.
struct BuildTabConfig {
    static constexpr const char* kResource = "data/build_tabs";

    std::string name;
    std::vector<TowerType> towerTypes;

    /// The authored tabs. An unknown kind name is logged and skipped, and a kind listed twice keeps
    /// its first place; a missing or unreadable file (logged) gives the built-in tabs.
    static std::vector<BuildTabConfig> Load(const engine::Resources& resources);
    /// The tabs as parsed from JSON; an empty list (logged) when the shape is wrong.
    static std::vector<BuildTabConfig> Parse(const std::string& json);
    /// The built-in tabs: every kind once, the gun and the energy generator on the first tab and
    /// the shock engine on the third (the order the first night teaches them).
    static std::vector<BuildTabConfig> Defaults();
};

}  // namespace game
