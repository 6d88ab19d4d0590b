#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips the drawing and the pointer input of everything below its object to its rectangle
/// (a scroll area's viewport).
class RectMask2D : public Component {};

}  // namespace engine
