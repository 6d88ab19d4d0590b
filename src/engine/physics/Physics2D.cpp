/*
 * Forwards each query to the current PhysicsSystem, looked up anew on every call, and builds layer
 * masks.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    return physics ? physics->Raycast(origin, direction, distance, layerMask) : std::nullopt;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    return physics ? physics->OverlapPoint(point, layerMask) : nullptr;
}

uint32_t Physics2D::LayerMask(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    // Layers 0 and 3 give 1 | 8 = 9. A layer outside 0..31 adds no bit.
    for (int layer : layers) mask |= PhysicsSystem::LayerBit(layer);
    return mask;
}

}  // namespace engine
