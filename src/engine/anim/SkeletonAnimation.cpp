/*
 * Reads the current frame's delta time from the engine's clock.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Engine.h"

namespace engine {

float SkeletonAnimation::FrameDelta() const { return Engine::Get().time().deltaTime(); }

}  // namespace engine
