/*
 * Advances the clocks by one frame: a measured 0.5 s adds 0.5 to real time but only a third to
 * unscaled time at the default cap.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double measuredSeconds) {
    const double measured = std::max(0.0, measuredSeconds);
    realtime_ += measured;
    unscaledDeltaTime_ = static_cast<float>(std::min<double>(measured, maximumDeltaTime_));
    deltaTime_ = applicationPaused_ ? 0.0f : unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
