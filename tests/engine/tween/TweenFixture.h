#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace tweentest {

/// A clean engine with a tween system, stepped frame by frame.
class TweenTest : public ::testing::Test {
protected:
    /// Steps frames of `dt` seconds until `done()` holds; returns that frame's number (1-based
    /// since the engine started) or -1 when `maxFrames` passed without it.
    template <typename Done>
    int64_t StepUntil(Done done, double dt, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step(dt);
            if (done()) return engine.time().frameCount();
        }
        return -1;
    }

    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    engine::TweenSystem& system = engine.AddSystem<engine::TweenSystem>();
};

}  // namespace tweentest
