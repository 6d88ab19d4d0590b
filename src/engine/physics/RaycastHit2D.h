#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

/// The first collider met by a ray cast. `distance` is in world units from the ray's origin
/// (0 when the origin lies inside the collider, in which case `normal` is zero).
struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
};

}  // namespace engine
