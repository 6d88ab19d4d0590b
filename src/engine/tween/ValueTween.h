#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenNode.h"

namespace engine {

/// A tween of one value read and written through a getter and a setter: a float, Vec2, Vec3 or
/// Color. The start value is read when the first loop begins; eased shares above 1 or below 0
/// (back eases) overshoot the end points, except for colours, whose channels stay in 0..1, and for
/// values marked as unit range (alpha, fill amount).
template <typename T>
class ValueTween final : public TweenNode {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, bool unitRange = false)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          unitRange_(unitRange) {}

protected:
    void Begin() override {
        start_ = getter_ ? getter_() : end_;
        if (relative) end_ = Add(start_, end_);
    }
    void Render(int64_t loop, double local) override {
        const float share = EvaluateEase(ease, static_cast<float>(LoopProgress(loop, local)));
        if (setter_) setter_(Interpolate(start_, end_, share));
    }

private:
    static T Add(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Color>)
            return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
        else
            return a + b;
    }
    T Interpolate(const T& a, const T& b, float share) const {
        if constexpr (std::is_same_v<T, float>) {
            const float v = a + (b - a) * share;
            return unitRange_ ? std::clamp(v, 0.0f, 1.0f) : v;
        } else if constexpr (std::is_same_v<T, Color>) {
            const Color c = Color::Lerp(a, b, share);
            return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
        } else {
            return T::Lerp(a, b, share);
        }
    }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool unitRange_;
};

}  // namespace engine
