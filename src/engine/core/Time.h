#pragma once

#include <cstdint>

namespace engine {

/// The engine's clocks for the current frame. All game timers run on the values handed out here,
/// never on the wall clock: scaled time stops at a time scale of 0, unscaled and real time go on.
class Time {
public:
    /// Scaled seconds since the last frame (the fixed step inside FixedUpdate); 0 while the
    /// application is paused (in the background or without focus), whatever the time scale.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Seconds since the last frame, ignoring the time scale.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    /// Sets the global time scale; negative values are treated as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    /// Length of one physics/fixed step in seconds (default 0.02).
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) {
        fixedDeltaTime_ = seconds > 0.0001f ? seconds : 0.0001f;
    }
    /// Upper bound of one frame's delta, so a long stall does not explode the simulation.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    /// Scaled seconds since start.
    double time() const { return time_; }
    /// Unscaled seconds since start.
    double unscaledTime() const { return unscaledTime_; }
    /// Real seconds since start: the sum of every frame's measured length, never clamped.
    double realtimeSinceStartup() const { return realtime_; }
    int64_t frameCount() const { return frameCount_; }
    /// Scaled time stands still: the application is paused (Engine::NotifyPause).
    bool applicationPaused() const { return applicationPaused_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    void BeginFrame(double measuredSeconds);

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool applicationPaused_ = false;
};

}  // namespace engine
