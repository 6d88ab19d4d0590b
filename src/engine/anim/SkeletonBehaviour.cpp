#include "engine/anim/SkeletonBehaviour.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

SkeletonBehaviour::SkeletonBehaviour(std::shared_ptr<const SkeletonData> data)
    : state_(std::move(data)) {
    ResetSkin();
}

void SkeletonBehaviour::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    state_.SetData(std::move(data));
    reportedSkins_.clear();
    ResetSkin();
}

void SkeletonBehaviour::ResetSkin() {
    const Skin* fallback = state_.data().FindSkin("default");
    skin_ = fallback ? *fallback : Skin{};
}

bool SkeletonBehaviour::ReportUnknownSkin(std::string_view name) {
    if (!state_.data().empty() && reportedSkins_.insert(std::string(name)).second)
        spdlog::warn("anim: '{}' has no skin '{}' in skeleton '{}'; keeps skin '{}'",
                     gameObject().Path(), name, state_.data().name(), skin_.name());
    return false;
}

bool SkeletonBehaviour::SetSkin(std::string_view name) {
    const Skin* found = state_.data().FindSkin(name);
    if (!found) return ReportUnknownSkin(name);
    skin_ = *found;
    return true;
}

bool SkeletonBehaviour::SetCombinedSkin(const std::vector<std::string>& names) {
    return ApplyCombined(std::vector<std::string_view>(names.begin(), names.end()));
}

bool SkeletonBehaviour::SetCombinedSkin(std::initializer_list<std::string_view> names) {
    return ApplyCombined(std::vector<std::string_view>(names));
}

bool SkeletonBehaviour::ApplyCombined(const std::vector<std::string_view>& names) {
    if (names.empty()) {
        spdlog::warn("anim: '{}': a combined skin needs at least one skin name", gameObject().Path());
        return false;
    }
    bool allKnown = true;
    for (std::string_view name : names)
        if (!state_.data().FindSkin(name)) allKnown = ReportUnknownSkin(name) && allKnown;
    if (!allKnown) return false;

    std::string combinedName;
    Skin combined;
    for (std::string_view name : names) {
        if (!combinedName.empty()) combinedName += '+';
        combinedName += name;
        combined.Combine(*state_.data().FindSkin(name));
    }
    combined.SetName(std::move(combinedName));
    skin_ = std::move(combined);
    return true;
}

bool SkeletonBehaviour::SetAnimation(int track, std::string_view name, bool loop) {
    if (!state_.data().FindAnimation(name)) state_.SetOwner(gameObject().Path());  // for the log
    return state_.SetAnimation(track, name, loop);
}

bool SkeletonBehaviour::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!state_.data().FindAnimation(name)) state_.SetOwner(gameObject().Path());  // for the log
    return state_.AddAnimation(track, name, loop, delay);
}

void SkeletonBehaviour::Update() {
    if (!state_.playing()) return;  // no clock to read
    const float speed = std::isfinite(timeScale) ? std::max(0.0f, timeScale) : 0.0f;
    state_.Update(FrameDelta() * speed);
}

Pose SkeletonBehaviour::currentPose() const {
    const Pose pose = state_.SamplePose();
    return flipX ? pose.FlippedX() : pose;
}

bool SkeletonBehaviour::Inspect(nlohmann::json& out) const {
    out["skeleton"] = state_.data().name();
    out["skin"] = skin_.name();
    auto tracks = nlohmann::json::array();
    for (int i = 0; i < AnimationState::kMaxTracks; ++i) {
        if (const TrackEntry* e = state_.Current(i)) {
            tracks.push_back({{"track", i},
                              {"animation", e->animation},
                              {"loop", e->loop},
                              {"complete", e->complete},
                              {"queued", state_.QueuedCount(i)}});
        }
    }
    out["tracks"] = std::move(tracks);
    out["timeScale"] = timeScale;
    out["flipX"] = flipX;
    return true;
}

}  // namespace engine
