#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons/MonoCached.h"

namespace framework {

/// A small animation player for interface objects such as the scene transition: named clips of
/// a given length, each a function that poses the object at a time within the clip. Play runs one
/// clip from its start at a speed (1 = its own length) on real time, so it also plays while the
/// game is paused; it holds the last pose at the end.
class ClipAnimator : public MonoCached {
public:
    struct Clip {
        std::string name;
        float length = 1.0f;                   ///< seconds at speed 1
        std::function<void(float time)> pose;  ///< poses the object at `time` seconds into the clip
    };

    void AddClip(Clip clip) { clips_.push_back(std::move(clip)); }
    const std::vector<Clip>& clips() const { return clips_; }

    /// Starts the clip named `name` at `speed`; false (logged) when there is none.
    bool Play(std::string_view name, float speed = 1.0f);
    /// The clip playing or last played ("" before any).
    const std::string& currentClip() const { return current_; }
    /// Seconds into the current clip.
    float time() const { return time_; }

protected:
    void Update() override;

private:
    const Clip* Find(std::string_view name) const;

    std::vector<Clip> clips_;
    std::string current_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace framework
