/*
 * Moves one play position, by tween or by jump, and poses every track from it. Both play methods
 * go through PlayTo, each change of position goes through Goto, and Arrived reports the end
 * reached. Starting or jumping first kills the running tween, so an interrupted run reports
 * nothing.
 */
#include "framework/popups/PopupAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"

namespace framework {

void PopupAnimation::Reset(std::vector<Track> tracks, float length) {
    Kill();
    tracks_ = std::move(tracks);
    length_ = std::max(0.0f, length);
    // Comes after `length_` is set, because Goto clamps to it.
    Goto(0.0f);
}

void PopupAnimation::PlayForward(float speed, engine::TweenTarget owner) {
    PlayTo(length_, speed, owner, true);
}

void PopupAnimation::PlayBackwards(float speed, engine::TweenTarget owner) {
    PlayTo(0.0f, speed, owner, false);
}

void PopupAnimation::Complete() {
    Kill();
    Goto(length_);
    Arrived(true);
}

void PopupAnimation::Rewind() {
    Kill();
    Goto(0.0f);
    Arrived(false);
}

void PopupAnimation::Kill() {
    tween_.Kill();
}

void PopupAnimation::PlayTo(float end, float speed, engine::TweenTarget owner, bool forward) {
    Kill();
    const float distance = std::fabs(end - position_);
    // With no distance left or an unusable speed it jumps, and the callback still fires.
    if (distance <= 0.0f || speed <= 0.0f || !std::isfinite(speed)) {
        Goto(end);
        Arrived(forward);
        return;
    }
    // Going back from 0.3 at speed 2 takes 0.15 seconds. The callbacks capture `this`, so the
    // animation must stay in place while the tween runs.
    tween_ = engine::Tween::To([this] { return position_; }, [this](float p) { Goto(p); }, end,
                               distance / speed)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(/*realTime=*/true)
                 .SetTarget(owner)
                 .OnComplete([this, forward] { Arrived(forward); });
    if (!tween_.IsActive()) {  // no tween scheduler: finish at once rather than hang half-open
        Goto(end);
        Arrived(forward);
    }
}

void PopupAnimation::Goto(float position) {
    position_ = std::clamp(position, 0.0f, length_);
    // A shorter track holds its last pose: at position 0.5, one lasting 0.3 gets 0.3.
    for (const Track& track : tracks_)
        if (track.pose) track.pose(std::min(position_, track.duration));
}

void PopupAnimation::Arrived(bool forward) {
    const auto& callback = forward ? onComplete : onRewind;
    if (callback) {
        const auto copy = callback;  // the callback may destroy what owns this animation
        copy();
    }
}

}  // namespace framework
