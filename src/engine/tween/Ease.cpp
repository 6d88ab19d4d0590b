/*
 * Turns a tween's progress into an eased share using the tweeny curve that matches the chosen
 * Ease. EvaluateEase clamps the progress and answers both ends itself; only values strictly in
 * between reach the switch, which evaluates the curve through Run.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace engine {
namespace {

// A template because each tweeny curve is a type of its own. Running from 0 to 1 makes the result
// a share of the way: quadraticIn at 0.5 gives 0.25.
template <typename Curve>
float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

float EvaluateEase(Ease ease, float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // The curves' own endpoints carry float error (and the exponential ones never reach 0 or 1);
    // pin them so a finished tween lands exactly on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // There is no default label, so a compiler that checks switches can point out an Ease without
    // a case.
    switch (ease) {
        case Ease::Linear:
            return Run(E::linear, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        // Only the input is clamped, so the overshoot of the Back curves reaches the caller.
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
    }
    // Reached only when ease holds no listed enumerator; the progress then passes through as if
    // linear.
    return t;
}

}  // namespace engine
