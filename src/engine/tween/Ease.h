#pragma once

namespace engine {

/// Easing curves for tweens: how the progress of one loop (0..1 of its duration) maps to the
/// share of the way from the start value to the end value. Back eases overshoot (values above 1
/// or below 0 mid-way); every curve starts exactly at 0 and ends exactly at 1.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased share for `progress` (clamped to 0..1). Exactly 0 at 0 and exactly 1 at 1.
float EvaluateEase(Ease ease, float progress);

}  // namespace engine
