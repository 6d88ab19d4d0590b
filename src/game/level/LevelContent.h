#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshSettings.h"
#include "game/level/BossTemplate.h"
#include "game/level/ComputerConfig.h"
#include "game/level/DoorConfig.h"
#include "game/level/FactoryConfig.h"
#include "game/level/LevelConfig.h"
#include "game/level/MapTemplate.h"
#include "game/level/TowerTemplate.h"
#include "game/level/TowerType.h"

namespace engine {
class Resources;
}

namespace game {

/// Starting stock of every character of a night.
struct CharacterStart {
    int gold = 100;
    int energy = 0;
};

/// Everything authored that a night is made of, loaded from assets/data and assets/maps.
/// Tests build one by hand (small maps and configs) instead of loading the shipped content.
struct LevelContent {
    FactoryConfig factory;
    std::vector<LevelConfig> levels;                                   // nights in map order
    std::map<std::string, BossTemplate> bosses;                        // by key
    std::array<std::optional<TowerTemplate>, kTowerTypeCount> towers;  // by TowerType
    std::map<std::string, MapTemplate> maps;                           // by name
    std::vector<DoorConfig> doorConfigs;                               // every door's levels
    std::vector<ComputerConfig> computerConfigs;                       // every computer's levels
    CharacterStart characterStart;
    /// How the maps' navigation meshes are built and how the crowd steers on them.
    engine::NavMeshSettings navigation;
    /// The assets folder the content came from (skeleton files are read from anim/ under it);
    /// empty for content built in code.
    std::filesystem::path assetsRoot;

    static constexpr int kFormatVersion = 1;

    const MapTemplate* FindMap(const std::string& name) const;
    const BossTemplate* FindBoss(const std::string& key) const;
    const TowerTemplate* FindTower(TowerType type) const;

    /// Reads the shipped content. Each file's problems are logged with the file and field;
    /// returns nullopt when something the game cannot run without is missing or malformed.
    static std::optional<LevelContent> Load(const engine::Resources& resources);
    /// Checks what the set-up relies on (enough rooms, cells, skins, stations, known keys).
    /// Returns the problems found, empty when the content is playable.
    std::vector<std::string> Validate() const;
};

}  // namespace game
