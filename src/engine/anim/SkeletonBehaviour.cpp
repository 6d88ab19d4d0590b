/*
 * Connects an AnimationState to the engine's update loop and keeps the worn skin beside it. Track
 * requests go straight to the state, which reports back through the driver methods, and
 * ChooseUpdates then decides whether the tracks advance every frame or are deferred. Update
 * advances awake tracks; ForEachFrameRun supplies the times of frames that deferred ones still
 * owe. currentPose samples the result for drawing.
 */
#include "engine/anim/SkeletonBehaviour.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

SkeletonBehaviour::SkeletonBehaviour(std::shared_ptr<const SkeletonData> data)
    : state_(std::move(data)) {
    state_.SetDriver(this);
    ResetSkin();
}

void SkeletonBehaviour::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    state_.SetData(std::move(data));
    // Names are reported once per skeleton, so new data may warn about the same name again.
    reportedSkins_.clear();
    ResetSkin();
}

void SkeletonBehaviour::ResetSkin() {
    // Looks in the state's data, so it must run after that data is set. The skin is copied, and a
    // skeleton without a "default" skin wears an empty one.
    const Skin* fallback = state_.data().FindSkin("default");
    skin_ = fallback ? *fallback : Skin{};
}

// Returns false in every case, so callers can pass the result on as their own. Empty data gives no
// warning, and insert reports true only for a name not seen before.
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

// Works in two passes: every name is checked before anything is built, so a failure leaves the
// worn skin alone and still reports each unknown name.
bool SkeletonBehaviour::ApplyCombined(const std::vector<std::string_view>& names) {
    if (names.empty()) {
        spdlog::warn("anim: '{}': a combined skin needs at least one skin name", gameObject().Path());
        return false;
    }
    bool allKnown = true;
    // The report stands left of && so that it also runs once allKnown is already false.
    for (std::string_view name : names)
        if (!state_.data().FindSkin(name)) allKnown = ReportUnknownSkin(name) && allKnown;
    if (!allKnown) return false;

    std::string combinedName;
    Skin combined;
    for (std::string_view name : names) {
        if (!combinedName.empty()) combinedName += '+';
        combinedName += name;
        // The first pass proved that each name exists, so the pointer is not null here. List order
        // matters, as later skins replace earlier parts.
        combined.Combine(*state_.data().FindSkin(name));
    }
    combined.SetName(std::move(combinedName));
    skin_ = std::move(combined);
    return true;
}

bool SkeletonBehaviour::SetAnimation(int track, std::string_view name, bool loop) {
    return state_.SetAnimation(track, name, loop);
}

bool SkeletonBehaviour::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return state_.AddAnimation(track, name, loop, delay);
}

std::string SkeletonBehaviour::OwnerName() const { return gameObject().Path(); }

float SkeletonBehaviour::Speed() const {
    const float speed = timeScale;
    // A negative or non-finite speed counts as 0, which holds the tracks still.
    return std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
}

void SkeletonBehaviour::Start() {
    // Must be set before the choice, which treats a skeleton that has not started as not live.
    started_ = true;
    ChooseUpdates();
}

void SkeletonBehaviour::OnEnable() { ChooseUpdates(); }

void SkeletonBehaviour::OnDisable() { ChooseUpdates(); }

void SkeletonBehaviour::ChooseUpdates() {
    // Deferred only while it would be updated at all (started and live): the frames it owes are
    // the engine's update walks past it, which count only then.
    const bool live = started_ && isActiveAndEnabled();
    // Deferring needs all of these at once. A completion listener must hear of an ending in its
    // own frame, and drawing needs a current pose every frame.
    const bool defer = live && state_.playing() && !state_.hasCompleteListeners() &&
                       !Engine::Drawing();
    // With no change of mode, only the idle flag of an awake skeleton may need setting: it is idle
    // exactly when nothing plays.
    if (defer == state_.deferred()) {
        if (!defer) Engine::Get().SetUpdateIdle(*this, !state_.playing());
        return;  // a deferred skeleton woken by the engine stays awake until its Update
    }
    if (defer) state_.Defer();
    else state_.Resume();
    Engine::Get().SetUpdateIdle(*this, defer || !state_.playing());
}

void SkeletonBehaviour::StateChanged() { ChooseUpdates(); }

uint64_t SkeletonBehaviour::FramesPassed() const { return Engine::Get().UpdatesPassed(*this); }

// Splits the frames from..to into runs that share the same frame times and passes on one delta and
// a count for each. With from = 10, to = 25 and a first run ending at 18, advance gets 8 frames
// and then, if the next run reaches 25, 7 more. The speed is read once, so it is the same for
// every run.
void SkeletonBehaviour::ForEachFrameRun(uint64_t from, uint64_t to,
                                        const std::function<void(float, uint64_t)>& advance) const {
    const Engine& engine = Engine::Get();
    const float speed = Speed();
    while (from < to) {
        uint64_t next = 0;
        const Engine::FrameTimes times = engine.UpdateTimes(from, &next);
        const uint64_t end = std::min(next, to);
        advance(FrameDeltaIn(times) * speed, end - from);
        from = end;
    }
}

void SkeletonBehaviour::Update() {
    if (state_.deferred()) {
        // Woken by the engine (drawing began, or it forgets old frame times): this frame is
        // among those owed.
        state_.CatchUp();
        ChooseUpdates();
        // ChooseUpdates returns early when the mode stays deferred and leaves the idle flag alone,
        // so the skeleton is put back to sleep here.
        if (state_.deferred()) Engine::Get().SetUpdateIdle(*this, true);
        // The catch-up covered this frame too; going on would advance it twice.
        return;
    }
    if (!state_.playing()) {
        Engine::Get().SetUpdateIdle(*this, true);  // until something plays
        return;
    }
    const Time& time = Engine::Get().time();
    state_.Update(FrameDeltaIn({time.deltaTime(), time.unscaledDeltaTime()}) * Speed());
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
        // Empty tracks are left out, so each entry carries its own track number.
        if (const TrackEntry* e = state_.Current(i)) {
            tracks.push_back({{"track", i},
                              {"animation", e->animation},
                              {"loop", e->loop},
                              {"complete", e->complete},
                              {"queued", state_.QueuedCount(i)}});
        }
    }
    out["tracks"] = std::move(tracks);
    out["timeScale"] = static_cast<float>(timeScale);
    out["flipX"] = flipX;
    return true;
}

}  // namespace engine
