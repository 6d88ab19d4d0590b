/*
 * Turns the authored skin list into the process-wide catalogue that is looked up by skin name.
 * Load fetches the document and hands it to LoadFromJson, which reads the entries one by one into
 * local variables and passes the result to SetSkins only when at least one skin is usable. A
 * failed load therefore leaves the earlier catalogue in place. GetSkinByName returns pointers into
 * that list, so a successful load or a reset ends their validity.
 */
#include "game/data/SkinManager.h"

#include <spdlog/spdlog.h>

#include <limits>
#include <optional>
#include <set>

#include "engine/core/ProcessReset.h"
#include "engine/storage/Resources.h"

namespace game {
namespace {

/// Reads an optional text field; false (logged) when present with another kind of value.
bool ReadText(const nlohmann::json& entry, const char* field, std::string& out,
              std::string_view source, size_t index) {
    const auto it = entry.find(field);
    // An absent field is no error: `out` keeps its default from SkinConfig, and ReadSkin decides
    // afterwards which texts may not stay empty.
    if (it == entry.end()) return true;
    if (!it->is_string()) {
        spdlog::error("{}: skins[{}].{} must be text", source, index, field);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

/// Reads an optional price; false (logged) when present but not a whole number in range.
bool ReadPrice(const nlohmann::json& entry, const char* field, int& out, std::string_view source,
               size_t index) {
    const auto it = entry.find(field);
    if (it == entry.end()) return true;
    // The range is tested on the JSON number before it is converted, so 3000000000 is refused and
    // not cut down to some other int.
    if (!it->is_number_integer() || *it > std::numeric_limits<int>::max() ||
        *it < std::numeric_limits<int>::min()) {
        spdlog::error("{}: skins[{}].{} must be a whole number", source, index, field);
        return false;
    }
    out = it->get<int>();
    return true;
}

std::optional<SkinConfig> ReadSkin(const nlohmann::json& entry, std::string_view source,
                                   size_t index) {
    if (!entry.is_object()) {
        spdlog::error("{}: skins[{}] must be an object", source, index);
        return std::nullopt;
    }
    SkinConfig skin;
    // The chain stops at the first bad field, so an entry with several gets one log line.
    bool ok = ReadText(entry, "skin", skin.skin, source, index) &&
              ReadText(entry, "nameSkin", skin.nameSkin, source, index) &&
              ReadText(entry, "infor", skin.infor, source, index) &&
              ReadText(entry, "inforSpecial", skin.inforSpecial, source, index) &&
              ReadPrice(entry, "gemPrice", skin.gemPrice, source, index) &&
              ReadPrice(entry, "ticketPrice", skin.ticketPrice, source, index);
    if (!ok) return std::nullopt;
    // Absent and empty count the same here; when both names are empty only `skin` is reported.
    const char* missing = skin.skin.empty() ? "skin" : skin.nameSkin.empty() ? "nameSkin" : nullptr;
    if (missing) {
        spdlog::error("{}: skins[{}].{} is required", source, index, missing);
        return std::nullopt;
    }
    return skin;
}

}  // namespace

SkinManager& SkinManager::instance() {
    static SkinManager manager;
    return manager;
}

bool SkinManager::Load(const engine::Resources& resources, std::string_view name) {
    const std::optional<nlohmann::json> doc = resources.LoadJson(name);
    if (!doc) {
        spdlog::error("SkinManager: skin catalogue '{}' not loaded", name);
        return false;
    }
    return LoadFromJson(*doc, name);
}

bool SkinManager::LoadFromJson(const nlohmann::json& doc, std::string_view source) {
    if (!doc.is_object()) {
        spdlog::error("{}: the skin catalogue must be an object", source);
        return false;
    }
    // Only a newer or non-integer version warns; a missing or lower one passes silently, and
    // reading goes on in each case.
    if (const auto v = doc.find("version");
        v != doc.end() && (!v->is_number_integer() || *v > kFormatVersion)) {
        spdlog::warn("{}: catalogue version {} is not {}; reading the fields it shares", source,
                     v->dump(), kFormatVersion);
    }
    std::string skeleton;
    // A skeleton name of the wrong kind is logged but does not fail the load; the catalogue then
    // gets an empty one.
    if (const auto s = doc.find("skeletonDataAsset"); s != doc.end()) {
        if (s->is_string())
            skeleton = s->get<std::string>();
        else
            spdlog::error("{}: skeletonDataAsset must be text", source);
    }
    const auto list = doc.find("skins");
    if (list == doc.end() || !list->is_array()) {
        spdlog::error("{}: skins must be a list", source);
        return false;
    }
    std::vector<SkinConfig> skins;
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < list->size(); ++i) {
        std::optional<SkinConfig> skin = ReadSkin((*list)[i], source, i);
        if (!skin) continue;
        // Names are recorded only for entries that passed ReadSkin, so a broken entry does not
        // block a later good one of the same name. Among good ones the first wins.
        if (!names.insert(skin->nameSkin).second) {
            spdlog::error("{}: skins[{}].nameSkin '{}' is repeated; entry skipped", source, i,
                          skin->nameSkin);
            continue;
        }
        skins.push_back(std::move(*skin));
    }
    if (skins.empty()) {
        spdlog::error("{}: the skin catalogue holds no usable skin", source);
        return false;
    }
    SetSkins(std::move(skins), std::move(skeleton));
    // Counts skins_ because the local list has been moved away.
    spdlog::info("SkinManager: {} skins from {}", skins_.size(), source);
    return true;
}

void SkinManager::SetSkins(std::vector<SkinConfig> skins, std::string skeletonDataAsset) {
    skins_ = std::move(skins);
    _skeletonDataAssetSkinManager = std::move(skeletonDataAsset);
}

const SkinConfig* SkinManager::GetSkinByName(std::string_view id) const {
    for (const SkinConfig& skin : skins_)
        if (skin.nameSkin == id) return &skin;
    return nullptr;
}

void SkinManager::ResetForTests() {
    // The default second argument clears the skeleton name as well.
    instance().SetSkins({});
}

namespace {
// The catalogue is the process's: every new engine starts without one until it is loaded.
const bool kResetRegistered =
    engine::ProcessReset::Register("skin catalogue", &SkinManager::ResetForTests);
}  // namespace

}  // namespace game
