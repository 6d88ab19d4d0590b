#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace framework {

/// Where data assets (AssetSingleton) are read from, per running engine: by default the JSON
/// files under the assets folder (engine::Resources rooted at `root`, "assets" unless set); the
/// app sets the real folder at start-up and tests may swap in a loader of their own.
class AssetSource {
public:
    using Loader = std::function<std::optional<nlohmann::json>(std::string_view path)>;

    /// Reads the asset at `path` ("SingletonScriptableObjects/Game.FactoryConfig"); nullopt
    /// (logged) when missing or unreadable, or when no engine runs.
    static std::optional<nlohmann::json> Load(std::string_view path);

    /// Reads assets from the folder `root` (the default loader).
    static void SetRoot(std::filesystem::path root);
    /// Replaces the loader of the current engine; an empty one restores the default.
    static void SetLoader(Loader loader);
};

}  // namespace framework
