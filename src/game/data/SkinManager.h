#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/SkinConfig.h"

namespace engine {
class Resources;
}

namespace game {

/// The skin catalogue every screen and the night share: the ordered list of skins (the first is
/// the starting skin every player owns and wears) and the shared character skeleton they are
/// drawn from. One process-wide instance, kept across scene changes; the app loads it from the
/// authored resource "data/skins" before the first screen touches DataSkin.
///
/// Resource format (version 1):
///   {"version": 1, "skeletonDataAsset": "<skeleton asset>",
///    "skins": [{"skin": "...", "nameSkin": "...", "infor": "...", "inforSpecial": "...",
///               "gemPrice": 0, "ticketPrice": 0}, ...]}
/// `skin` and `nameSkin` are required and non-empty; the texts default to "" and the prices to
/// 0. A bad entry is skipped and logged with the resource and field; so is a repeated nameSkin.
class SkinManager {
public:
    static constexpr const char* kCatalogueResource = "data/skins";
    static constexpr int kFormatVersion = 1;

    static SkinManager& instance();

    /// Replaces the catalogue with the resource `name` under `resources`. False (logged, the
    /// catalogue unchanged) when it is missing, unparsable or holds no usable skin.
    bool Load(const engine::Resources& resources, std::string_view name = kCatalogueResource);
    /// As Load, from an already parsed document; `source` names it in log lines.
    bool LoadFromJson(const nlohmann::json& doc, std::string_view source);
    /// Replaces the catalogue (tools and tests).
    void SetSkins(std::vector<SkinConfig> skins, std::string skeletonDataAsset = {});

    const std::vector<SkinConfig>& skins() const { return skins_; }
    /// The first skin whose nameSkin equals `id`, or nullptr. Valid until the catalogue is
    /// replaced.
    const SkinConfig* GetSkinByName(std::string_view id) const;
    /// The skeleton asset shared by all skins.
    const std::string& skeletonDataAsset() const { return _skeletonDataAssetSkinManager; }

    /// Empties the catalogue so a test starts from a clean state.
    static void ResetForTests();

private:
    std::string _skeletonDataAssetSkinManager;
    std::vector<SkinConfig> skins_;
};

}  // namespace game
