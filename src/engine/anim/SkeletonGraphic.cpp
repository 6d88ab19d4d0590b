/*
 * Steps interface skeletons by the engine clock's unscaled frame time.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/Engine.h"

namespace engine {

float SkeletonGraphic::FrameDelta() const { return Engine::Get().time().unscaledDeltaTime(); }

}  // namespace engine
