#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/pool/PoolGroup.h"

namespace engine {
class Resources;
}

namespace framework {
class PoolManager;
}

namespace game {

/// The level's kinds of the shared object pool and their templates, read from the authored
/// resource "data/pool". The templates are registered in the framework's PrefabLibrary under
/// "Pool/<name>": EffectResource (resource pop-up), FxUpgrade (upgrade burst), FxLightning
/// (lightning strike), FxLevelUpBoss (boss level-up effect), NotifiUpgrade (upgrade hint) and
/// Bullet_<n> (the bullet of a gun of level n - 1, one per gun level).
///
/// Resource format (version 1):
///   {"version": 1, "groups": [{"name": "...", "id": 0, "objects": [
///       {"id": 0, "template": "Pool/EffectResource", "amount": 12},
///       {"perGunLevel": true, "template": "Pool/Bullet", "amount": 8}, ...]}, ...]}
/// A `perGunLevel` entry stands for entries 1 .. gunLevels with templates "<template>_<id>".
/// A bad entry is skipped and logged with the resource and field.
class PoolLayout {
public:
    static constexpr const char* kResource = "data/pool";
    static constexpr int kFormatVersion = 1;

    /// Registers the level's pooled templates (bullets for gun levels 1 .. gunLevels).
    static void RegisterTemplates(int gunLevels);
    /// The groups of a parsed layout; nullopt (logged) when it is not a usable layout.
    static std::optional<std::vector<framework::PoolGroup>> FromJson(const nlohmann::json& doc,
                                                                     std::string_view source,
                                                                     int gunLevels);
    /// The layout used when the resource is missing or broken.
    static std::vector<framework::PoolGroup> Default(int gunLevels);
    /// Lays the pool out for a night with `gunLevels` gun levels, unless it is laid out already
    /// (the pool lives for the whole process). Registers the templates first. Returns whether the
    /// layout was (re)written.
    static bool Configure(framework::PoolManager& pool, const engine::Resources& resources,
                          int gunLevels);
};

}  // namespace game
