/*
 * Plays one named clip at a time: Play resets the clock and shows the first pose, then Update
 * advances it until the clip's length is reached.
 */
#include "framework/scenes/ClipAnimator.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"

namespace framework {

bool ClipAnimator::Play(std::string_view name, float speed) {
    const Clip* clip = Find(name);
    if (!clip) {
        spdlog::warn("ClipAnimator on '{}': no clip \"{}\"", gameObject().Path(), name);
        return false;
    }
    // Kept by name, not by pointer, because AddClip may move the vector's elements.
    current_ = clip->name;
    time_ = 0.0f;
    speed_ = speed;
    if (clip->pose) clip->pose(0.0f);
    return true;
}

void ClipAnimator::Update() {
    const Clip* clip = Find(current_);
    if (!clip || time_ >= clip->length) return;
    // Clamped so the last pose lands exactly on the end: length 1, time 0.95 and a 0.1 second
    // frame at speed 1 give 1, and later frames return early.
    time_ =
        std::min(clip->length, time_ + engine::Engine::Get().time().unscaledDeltaTime() * speed_);
    if (clip->pose) clip->pose(time_);
}

const ClipAnimator::Clip* ClipAnimator::Find(std::string_view name) const {
    for (const Clip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace framework
