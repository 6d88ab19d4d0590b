#pragma once

#include <functional>
#include <vector>

namespace engine {

/// Progress of a background scene load. Progress climbs to 0.9 while the scene is prepared and
/// waits there while `allowSceneActivation` is false; once allowed, the scene becomes active at
/// the end of a frame, progress reaches 1 and `isDone` turns true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    /// Called once, after the new scene is active.
    void OnCompleted(std::function<void()> callback) { completed_.push_back(std::move(callback)); }

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int framesPrepared_ = 0;
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
