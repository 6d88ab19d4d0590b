#pragma once

#include <box2d/b2_math.h>

#include <cmath>

#include "engine/core/Math.h"

// Conversions between the engine's vectors and Box2D's, private to the physics module.
namespace engine::physics_detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace engine::physics_detail
