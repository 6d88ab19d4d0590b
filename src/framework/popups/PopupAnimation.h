#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"

namespace framework {

/// A popup's opening animation: tracks that all start together, posed from one play position
/// (seconds from the start). It runs on real time, can be played forwards or backwards at a
/// speed, jumped to either end, and is kept after it finishes so closing can play it back.
/// Because each track is posed from the position, playing backwards retraces the same eased
/// curve. Reaching the end calls `onComplete`, reaching the start by playing back or rewinding
/// calls `onRewind`.
class PopupAnimation {
public:
    struct Track {
        float duration = 0.0f;                    ///< seconds at speed 1
        std::function<void(float seconds)> pose;  ///< poses the target `seconds` into the track
    };

    std::function<void()> onComplete;
    std::function<void()> onRewind;

    /// Replaces the tracks; `length` is the timeline's length in seconds. Poses position 0.
    void Reset(std::vector<Track> tracks, float length);
    float length() const { return length_; }
    float position() const { return position_; }
    /// Moving forwards or backwards right now.
    bool IsPlaying() const { return tween_.IsActive(); }

    /// Plays towards the end at `speed` (timeline seconds per real second); the tween belongs to
    /// `owner` and dies with it.
    void PlayForward(float speed, engine::TweenTarget owner);
    /// Plays towards the start at `speed`.
    void PlayBackwards(float speed, engine::TweenTarget owner);
    /// Jumps to the end.
    void Complete();
    /// Jumps to the start.
    void Rewind();
    /// Stops moving where it is, calling nothing.
    void Kill();

private:
    void PlayTo(float end, float speed, engine::TweenTarget owner, bool forward);
    void Goto(float position);
    void Arrived(bool forward);

    std::vector<Track> tracks_;
    float length_ = 0.0f;
    float position_ = 0.0f;
    engine::TweenHandle tween_;
};

}  // namespace framework
