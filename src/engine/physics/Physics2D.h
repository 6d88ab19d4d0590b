#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

/// Queries on the current engine's physics world (see PhysicsSystem). Without a PhysicsSystem
/// they find nothing. Layer masks are bit masks over GameObject::layer() (0..31).
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    /// First collider, triggers included, on the ray from `origin` along `direction` within
    /// `distance` world units; a collider containing `origin` is hit at distance 0.
    static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask = kAllLayers);
    /// A collider on the mask that contains `point`, or null.
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    /// Mask with the bit of each given layer set.
    static uint32_t LayerMask(std::initializer_list<int> layers);
};

}  // namespace engine
