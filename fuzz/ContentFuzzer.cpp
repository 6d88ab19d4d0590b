// One content file of the assets folder, replaced by the input and read by the loader the game
// reads it with; the other files are the shipped ones. Built once per file kind:
// ROOMSIEGE_FUZZ_CONTENT names the kind (levels, bosses, towers, doors, computers, characters,
// factory, map, skins, skills, build_tabs, pool, skeleton).
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzSupport.h"
#include "app/SimCommand.h"
#include "engine/anim/SkeletonData.h"
#include "engine/storage/Resources.h"
#include "game/data/SkinManager.h"
#include "game/level/LevelContent.h"
#include "game/ui/BuildTabConfig.h"
#include "game/ui/PoolLayout.h"

#ifndef ROOMSIEGE_FUZZ_CONTENT
#error "ROOMSIEGE_FUZZ_CONTENT names the content file kind"
#endif

namespace {

namespace fs = std::filesystem;
constexpr std::string_view kKind = ROOMSIEGE_FUZZ_CONTENT;

fs::path AssetsCopy() {
    return fuzz::Scratch() / "assets";
}

/// The file of the assets copy the input replaces.
fs::path Target() {
    if constexpr (kKind == "map") return AssetsCopy() / "maps" / "school.json";
    if constexpr (kKind == "skeleton") return AssetsCopy() / "anim" / "boss.json";
    return AssetsCopy() / "data" / (std::string(kKind) + ".json");
}

/// Reads the file as the game does. Each target links only its own loader's library, so the
/// choice is made at compile time.
void Load() {
    const engine::Resources resources(AssetsCopy());
    if constexpr (kKind == "skins") {
        game::SkinManager::instance().Load(resources);
    } else if constexpr (kKind == "skills") {
        app::SimCommand::LoadSkillConfigs(AssetsCopy());
    } else if constexpr (kKind == "build_tabs") {
        game::BuildTabConfig::Load(resources);
    } else if constexpr (kKind == "pool") {
        if (const auto doc = resources.LoadJson(game::PoolLayout::kResource))
            game::PoolLayout::FromJson(*doc, "pool.json", 10);
    } else if constexpr (kKind == "skeleton") {
        engine::SkeletonData::LoadFile(Target());
    } else if (const auto content = game::LevelContent::Load(resources)) {
        content->Validate();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    // Only the text files: the loaders above read nothing else.
    for (const char* folder : {"data", "maps", "anim"}) {
        fs::create_directories(AssetsCopy() / folder);
        for (const auto& entry : fs::directory_iterator(fs::path(ROOMSIEGE_ASSETS_DIR) / folder))
            if (entry.path().extension() == ".json")
                fs::copy_file(entry.path(), AssetsCopy() / folder / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
    fuzz::Require(fs::exists(Target()), "the fuzzed file kind is one the game ships");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteBytes(Target(), data, size);
    Load();
    return 0;
}
