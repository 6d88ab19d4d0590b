#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Skin.h"

namespace engine {

/// One authored animation of a skeleton: its length and whether it loops unless told otherwise.
struct AnimationInfo {
    std::string name;
    /// Seconds, >= 0.
    float duration = 0.0f;
    bool loop = false;
};

/// The authored description of an animated character or prop: its skins and its animations, read
/// from a JSON data file (assets/anim/<name>.json):
///
///     { "version": 1,
///       "skins": { "default": { "body": { "color": "#4A90D9", "shape": "round", "scale": 1 } },
///                  "red":     { "body": { "color": [1, 0.2, 0.2] } } },
///       "animations": { "idle": { "duration": 1.2, "loop": true }, "attack": 0.5 } }
///
/// Colours are "#RRGGBB", "#RRGGBBAA" or arrays of 3-4 numbers in 0..1. An animation is an object
/// with "duration" (seconds) and optional "loop", or just its duration.
///
/// A missing or unparsable file gives empty data (logged once with the file); a bad entry is
/// logged with its file and field and skipped, the rest still loads. Empty data is valid: objects
/// using it keep a neutral look.
class SkeletonData {
public:
    /// Highest file version this build reads.
    static constexpr int kVersion = 1;
    /// Largest skeleton file read (1 MiB).
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    SkeletonData() = default;

    /// Loads a skeleton file; never null, empty on any failure.
    static std::shared_ptr<const SkeletonData> LoadFile(const std::filesystem::path& file);
    /// Reads already-parsed data; `source` names it in log lines.
    static SkeletonData FromJson(const nlohmann::json& root, std::string_view source);

    /// The file's stem ("boss" for anim/boss.json), or the source name.
    const std::string& name() const { return name_; }
    bool empty() const { return skins_.empty() && animations_.empty(); }

    const std::map<std::string, Skin, std::less<>>& skins() const { return skins_; }
    const std::map<std::string, AnimationInfo, std::less<>>& animations() const {
        return animations_;
    }
    const Skin* FindSkin(std::string_view name) const;
    const AnimationInfo* FindAnimation(std::string_view name) const;

    void AddSkin(Skin skin);
    void AddAnimation(AnimationInfo animation);

private:
    std::string name_;
    std::map<std::string, Skin, std::less<>> skins_;
    std::map<std::string, AnimationInfo, std::less<>> animations_;
};

}  // namespace engine
