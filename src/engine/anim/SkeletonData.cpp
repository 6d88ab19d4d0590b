/*
 * Turns a JSON skeleton file into a SkeletonData of skins and animations. LoadFile checks and
 * parses the file, then hands the tree to FromJson, which tests the version before ReadSkins and
 * ReadAnimations fill the maps through AddSkin and AddAnimation. Problems with the whole file end
 * in empty data, while a bad value costs only its own field or entry. The readers test a node's
 * JSON type before converting it, because a mismatched get would throw out of FromJson.
 */
#include "engine/anim/SkeletonData.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Reads two characters without a bounds check, so the caller must ensure at + 1 lies inside the
// text. "4A" builds 4, then 4 * 16 + 10 = 74, and returns 74 / 255, about 0.29.
std::optional<float> HexDigitPair(std::string_view text, size_t at) {
    unsigned value = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return static_cast<float>(value) / 255.0f;
}

/// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
std::optional<Color> ParseColor(const json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        Color c;
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        // The bound picks the channel count from the length: 7 characters give i = 0 to 2 and
        // leave alpha as Color set it, while 9 characters also give i = 3 for alpha.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const auto v = HexDigitPair(text, 1 + i * 2);
            if (!v) return std::nullopt;
            *channels[i] = *v;
        }
        return c;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a three-number array gives an opaque colour.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return std::nullopt;
            const float v = value[i].get<float>();
            // Tested after the conversion, since a JSON number too large for a float turns into
            // infinity here. Finite values outside the range are clamped rather than refused, so
            // 1.5 becomes 1.
            if (!std::isfinite(v)) return std::nullopt;
            channels[i] = Clamp01(v);
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    return std::nullopt;
}

// Starts from SkinPart's defaults and overwrites only the fields that pass their checks, so a part
// with one bad field keeps its others. The field argument is the dotted path used in log lines,
// such as "skins.red.body".
SkinPart ReadPart(const json& node, std::string_view source, const std::string& field) {
    SkinPart part;
    if (const auto it = node.find("color"); it != node.end()) {
        if (auto c = ParseColor(*it))
            part.color = *c;
        else
            spdlog::warn("anim: {}: {}.color is not a colour (\"#RRGGBB\" or [r,g,b]); white used",
                         source, field);
    }
    if (const auto it = node.find("shape"); it != node.end()) {
        if (it->is_string())
            part.shape = it->get<std::string>();
        else
            spdlog::warn("anim: {}: {}.shape is not a string; ignored", source, field);
    }
    if (const auto it = node.find("scale"); it != node.end()) {
        // Zero is refused along with negative values, which keeps SkinPart's rule that scale is
        // above 0.
        if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() > 0.0f)
            part.scale = it->get<float>();
        else
            spdlog::warn("anim: {}: {}.scale is not a positive number; 1 used", source, field);
    }
    return part;
}

void ReadSkins(const json& root, std::string_view source, SkeletonData& data) {
    const auto skins = root.find("skins");
    if (skins == root.end()) return;
    if (!skins->is_object()) {
        spdlog::warn("anim: {}: skins is not an object; no skins read", source);
        return;
    }
    for (const auto& [skinName, skinNode] : skins->items()) {
        const std::string field = "skins." + skinName;
        if (!skinNode.is_object()) {
            spdlog::warn("anim: {}: {} is not an object; skipped", source, field);
            continue;
        }
        Skin skin(skinName);
        for (const auto& [slot, partNode] : skinNode.items()) {
            if (!partNode.is_object()) {
                spdlog::warn("anim: {}: {}.{} is not an object; skipped", source, field, slot);
                continue;
            }
            skin.SetPart(slot, ReadPart(partNode, source, field + "." + slot));
        }
        // Added even when no slot was usable, so FindSkin still finds the name and returns a skin
        // without parts.
        data.AddSkin(std::move(skin));
    }
}

void ReadAnimations(const json& root, std::string_view source, SkeletonData& data) {
    const auto animations = root.find("animations");
    if (animations == root.end()) return;
    if (!animations->is_object()) {
        spdlog::warn("anim: {}: animations is not an object; no animations read", source);
        return;
    }
    for (const auto& [name, node] : animations->items()) {
        AnimationInfo info{.name = name};
        // Points at the node that should hold the seconds: the entry itself in the short form
        // "attack": 0.5, or its "duration" member in the object form. It becomes null when an
        // object has no duration, which the check below must test first.
        const json* duration = &node;
        if (node.is_object()) {
            const auto d = node.find("duration");
            duration = d == node.end() ? nullptr : &*d;
            // A loop value of the wrong type leaves the flag false and does not reject the
            // animation; only the duration can do that.
            if (const auto l = node.find("loop"); l != node.end()) {
                if (l->is_boolean())
                    info.loop = l->get<bool>();
                else
                    spdlog::warn("anim: {}: animations.{}.loop is not true/false; off", source,
                                 name);
            }
        }
        if (!duration || !duration->is_number() || !std::isfinite(duration->get<float>()) ||
            duration->get<float>() < 0.0f) {
            spdlog::warn("anim: {}: animations.{} needs a duration of 0 seconds or more; skipped",
                         source, name);
            continue;
        }
        info.duration = duration->get<float>();
        data.AddAnimation(std::move(info));
    }
}

}  // namespace

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer refers to the map's own entry, so it must not outlive this SkeletonData.
const Skin* SkeletonData::FindSkin(std::string_view name) const {
    const auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

const AnimationInfo* SkeletonData::FindAnimation(std::string_view name) const {
    const auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

void SkeletonData::AddSkin(Skin skin) {
    // The key is copied out first because the skin is moved from in the next statement. Adding a
    // name that already exists replaces the whole earlier skin and does not merge their parts.
    std::string key = skin.name();
    skins_.insert_or_assign(std::move(key), std::move(skin));
}

void SkeletonData::AddAnimation(AnimationInfo animation) {
    // Copied before the move for the same reason as in AddSkin; a repeated name replaces the
    // earlier animation.
    std::string key = animation.name;
    animations_.insert_or_assign(std::move(key), std::move(animation));
}

SkeletonData SkeletonData::FromJson(const json& root, std::string_view source) {
    SkeletonData data;
    data.name_ = std::string(source);
    if (!root.is_object()) {
        spdlog::error("anim: {}: a skeleton file holds one JSON object; nothing read", source);
        return data;
    }
    // A file without a version field is read as version 1.
    int version = 1;
    if (const auto v = root.find("version"); v != root.end()) {
        if (!v->is_number_integer()) {
            spdlog::error("anim: {}: version is not a whole number; nothing read", source);
            return data;
        }
        version = v->get<int>();
    }
    // Checked before any content is read, so a file in an unsupported format yields nothing
    // instead of a partly understood skeleton.
    if (version < 1 || version > kVersion) {
        spdlog::error(
            "anim: {}: file version {} is not readable by this build (up to {}); "
            "nothing read",
            source, version, kVersion);
        return data;
    }
    ReadSkins(root, source, data);
    ReadAnimations(root, source, data);
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::filesystem::path& file) {
    const std::string source = file.string();
    // Failure results still carry the file's stem as their name, so callers can tell which
    // skeleton came out empty.
    auto emptyData = [&] {
        auto data = std::make_shared<SkeletonData>();
        data->name_ = file.stem().string();
        return data;
    };
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // file and a directory both end here.
    if (!std::filesystem::is_regular_file(file, ec)) {
        spdlog::error("anim: skeleton file '{}' not found; the object keeps a neutral look",
                      source);
        return emptyData();
    }
    // The size is tested before the content is loaded, which keeps an oversized file out of
    // memory. A file of exactly kMaxFileBytes is still accepted.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        spdlog::error("anim: skeleton file '{}' is unreadable or larger than {} bytes", source,
                      kMaxFileBytes);
        return emptyData();
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes this test and is turned away
    // by the parser, as empty text is not valid JSON.
    if (!in) {
        spdlog::error("anim: skeleton file '{}' could not be read", source);
        return emptyData();
    }
    json root;
    try {
        root = json::parse(text.str());
    } catch (const json::exception& e) {  // a bad number is out_of_range, not parse_error
        spdlog::error(
            "anim: skeleton file '{}' is not valid JSON ({}); the object keeps a "
            "neutral look",
            source, e.what());
        return emptyData();
    }
    auto data = std::make_shared<SkeletonData>(FromJson(root, source));
    // FromJson named the data after the full path, which its log lines need; the finished object
    // gets the short stem instead.
    data->name_ = file.stem().string();
    return data;
}

}  // namespace engine
