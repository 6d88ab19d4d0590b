#pragma once

#include "engine/anim/SkeletonBehaviour.h"

namespace engine {

/// An animated skeleton on an interface screen (a menu mascot, a reward chest). Runs on unscaled
/// time, so it keeps moving while the game is paused behind the menu.
class SkeletonGraphic : public SkeletonBehaviour {
public:
    using SkeletonBehaviour::SkeletonBehaviour;
    std::string TypeName() const override { return "SkeletonGraphic"; }

protected:
    float FrameDeltaIn(const Engine::FrameTimes& times) const override { return times.unscaledDeltaTime; }
};

}  // namespace engine
