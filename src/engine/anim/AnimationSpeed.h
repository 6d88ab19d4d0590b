#pragma once

#include "engine/anim/AnimationState.h"

namespace engine {

/// A skeleton's animation speed multiplier (1 = authored speed; negative or not finite counts as
/// 0), read and assigned like a float. A new value first settles the frames the skeleton's
/// tracks owe at the old speed, so deferred tracks never replay a frame at the wrong speed.
class AnimationSpeed {
public:
    explicit AnimationSpeed(const AnimationState& state, float value = 1.0f)
        : state_(state), value_(value) {}
    AnimationSpeed(const AnimationSpeed&) = delete;
    AnimationSpeed& operator=(const AnimationSpeed& other) { return *this = other.value_; }

    AnimationSpeed& operator=(float value) {
        if (!(value == value_)) {
            state_.CatchUp();
            value_ = value;
        }
        return *this;
    }
    operator float() const { return value_; }

private:
    const AnimationState& state_;
    float value_;
};

}  // namespace engine
