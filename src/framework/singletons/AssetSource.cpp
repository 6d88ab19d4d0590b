/*
 * Reads JSON assets through a root folder and an optional loader kept with the running engine.
 * Both setters do nothing when no engine runs, so call them after it is created.
 */
#include "framework/singletons/AssetSource.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/storage/Resources.h"

namespace framework {
namespace {
struct SourceSlot {
    std::filesystem::path root = "assets";
    AssetSource::Loader loader;
};

SourceSlot* CurrentSlot() {
    if (!engine::Engine::HasInstance()) return nullptr;
    return &engine::Engine::Get().Extension<SourceSlot>();
}
}  // namespace

std::optional<nlohmann::json> AssetSource::Load(std::string_view path) {
    SourceSlot* slot = CurrentSlot();
    if (!slot) {
        spdlog::error("AssetSource: no engine is running; cannot read \"{}\"", path);
        return std::nullopt;
    }
    // A set loader takes precedence and leaves the root unused; otherwise the root is looked up on
    // each call, so SetRoot affects the next Load.
    if (slot->loader) return slot->loader(path);
    return engine::Resources(slot->root).LoadJson(path);
}

void AssetSource::SetRoot(std::filesystem::path root) {
    if (SourceSlot* slot = CurrentSlot()) slot->root = std::move(root);
}

void AssetSource::SetLoader(Loader loader) {
    if (SourceSlot* slot = CurrentSlot()) slot->loader = std::move(loader);
}

}  // namespace framework
