#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSpeed.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Pose.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Skin.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

/// What SkeletonAnimation (scene objects) and SkeletonGraphic (interface screens) share: a
/// skeleton's data, its current skin, its animation tracks, speed and facing, and the pose they
/// give this frame. The two differ only in the clock they run on.
///
/// The skin starts as the data's "default" skin when it has one. Unknown skin or animation names
/// are logged once per name and leave the current state as it was. currentPose() is what the
/// drawing code applies on top of the object's transform and colour.
///
/// A skeleton playing nothing skips its Update. While nothing draws and nobody listens for its
/// completions, one that plays skips it too: its tracks are deferred and catch up, frame for
/// frame, when they are next read or changed.
class SkeletonBehaviour : public Component, private AnimationState::Driver {
public:
    explicit SkeletonBehaviour(std::shared_ptr<const SkeletonData> data = {});

    /// Replaces the skeleton (a missing one is empty data); skin and tracks start over.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& skeletonData() const { return state_.data(); }

    /// Wears the named skin; false (and nothing changes) when the skeleton has no such skin.
    bool SetSkin(std::string_view name);
    /// Wears several skins at once, later ones replacing earlier ones' parts slot by slot.
    /// False (and nothing changes) when the list is empty or any name is unknown.
    bool SetCombinedSkin(const std::vector<std::string>& names);
    bool SetCombinedSkin(std::initializer_list<std::string_view> names);
    /// The worn skin's name ("a+b" for a combination; "" when none).
    const std::string& skinName() const { return skin_.name(); }
    /// The worn skin's parts.
    const Skin& skin() const { return skin_; }

    bool SetAnimation(int track, std::string_view name, bool loop);
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTrack(int track) { state_.ClearTrack(track); }
    /// The current animation's name on `track` ("" when none).
    std::string currentAnimation(int track = 0) const { return state_.CurrentName(track); }
    /// Called once for each one-shot animation reaching its end: (track, animation name).
    void OnComplete(AnimationState::CompleteListener listener) {
        state_.AddCompleteListener(std::move(listener));
    }
    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }

    /// Animation speed multiplier (>= 0; 1 = authored speed).
    AnimationSpeed timeScale{state_};
    /// Mirrors the pose to face the other way (negative x).
    bool flipX = false;

    /// This frame's pose, flipped when flipX is set.
    Pose currentPose() const;

    bool Inspect(nlohmann::json& out) const override;

protected:
    /// Seconds to advance in a frame with these times, before timeScale: the scaled or the
    /// unscaled frame time.
    virtual float FrameDeltaIn(const Engine::FrameTimes& times) const = 0;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    uint64_t FramesPassed() const override;
    void ForEachFrameRun(uint64_t from, uint64_t to,
                         const std::function<void(float, uint64_t)>& advance) const override;
    void StateChanged() override;
    std::string OwnerName() const override;
    /// Defers the tracks or advances them every frame, and skips Update or not, as fits now.
    void ChooseUpdates();
    float Speed() const;

    void ResetSkin();
    bool ApplyCombined(const std::vector<std::string_view>& names);
    bool ReportUnknownSkin(std::string_view name);

    AnimationState state_;
    Skin skin_;
    bool started_ = false;
    std::set<std::string, std::less<>> reportedSkins_;
};

}  // namespace engine
