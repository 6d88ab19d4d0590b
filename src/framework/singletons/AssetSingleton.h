#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "framework/singletons/AssetSource.h"
#include "framework/singletons/TypeNames.h"

namespace framework {

/// A data asset of which one copy is loaded on first use and shared, reached by
/// `AssetSingleton<T>::instance()`. T is a plain record read from JSON with nlohmann's
/// `from_json`; it lives at "SingletonScriptableObjects/{full type name}" among the assets
/// ("SingletonScriptableObjects/Game.FactoryConfig"). A missing or unreadable asset gives null
/// (logged) and is tried again on the next access. One copy per running engine.
template <typename T>
class AssetSingleton {
public:
    static constexpr const char* s_rootFolderName = "SingletonScriptableObjects";

    static std::string resourcePath() {
        return std::string(s_rootFolderName) + "/" + FullTypeName<T>();
    }

    /// The loaded asset, or null when it cannot be read (or no engine runs).
    static T* instance() {
        if (!engine::Engine::HasInstance()) return nullptr;
        auto& slot = engine::Engine::Get().Extension<Slot>();
        if (!slot.asset) slot.asset = Load();
        return slot.asset.get();
    }

    /// Replaces the current engine's copy (tools and tests); null forgets it.
    static void SetInstance(std::unique_ptr<T> asset) {
        if (engine::Engine::HasInstance())
            engine::Engine::Get().Extension<Slot>().asset = std::move(asset);
    }

private:
    struct Slot {
        std::unique_ptr<T> asset;
    };

    static std::unique_ptr<T> Load() {
        const std::string path = resourcePath();
        auto json = AssetSource::Load(path);
        if (!json) return nullptr;
        try {
            auto asset = std::make_unique<T>();
            from_json(*json, *asset);
            return asset;
        } catch (const std::exception& e) {
            spdlog::error("AssetSingleton: \"{}\" is not a valid {}: {}", path, FullTypeName<T>(),
                          e.what());
            return nullptr;
        }
    }
};

}  // namespace framework
