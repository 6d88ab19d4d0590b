#pragma once

#include "engine/anim/SkeletonBehaviour.h"

namespace engine {

/// An animated skeleton on a scene object (a character, a boss, a door). Runs on the game's
/// scaled time, so a paused night (time scale 0) freezes it.
class SkeletonAnimation : public SkeletonBehaviour {
public:
    using SkeletonBehaviour::SkeletonBehaviour;
    std::string TypeName() const override { return "SkeletonAnimation"; }

protected:
    float FrameDeltaIn(const Engine::FrameTimes& times) const override { return times.deltaTime; }
};

}  // namespace engine
