/*
 * Templates sit in a map kept as an engine extension, so Register and Load reach the same
 * LibrarySlot of whichever engine is running.
 */
#include "framework/singletons/PrefabLibrary.h"

#include <spdlog/spdlog.h>

#include <map>

#include "engine/core/Engine.h"

namespace framework {
namespace {
struct LibrarySlot {
    // The transparent std::less<> lets Load search with a string_view without building a
    // std::string.
    std::map<std::string, Prefab, std::less<>> prefabs;
};
}  // namespace

void PrefabLibrary::Register(const std::string& path, Prefab prefab) {
    if (!engine::Engine::HasInstance()) return;
    engine::Engine::Get().Extension<LibrarySlot>().prefabs[path] = std::move(prefab);
}

const Prefab* PrefabLibrary::Load(std::string_view path) {
    if (engine::Engine::HasInstance()) {
        auto& prefabs = engine::Engine::Get().Extension<LibrarySlot>().prefabs;
        // A registered prefab that is not valid() counts as missing.
        if (const auto it = prefabs.find(path); it != prefabs.end() && it->second.valid())
            return &it->second;
    }
    spdlog::error("PrefabLibrary: no template at \"{}\"", path);
    return nullptr;
}

}  // namespace framework
