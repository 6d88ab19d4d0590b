/*
 * Checks the easing curves first as plain functions of progress, then through a running tween. The
 * function tests cover exact end points, known values between them and which curves leave the
 * range 0 to 1. The last test steps the engine and watches the setter, since a tween that
 * overshoots shows this on the way and not in its final value.
 */
#include <algorithm>
#include <string>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;
using engine::Tween;
using tweentest::TweenTest;

// The end point test walks this list, so a new curve is covered there once it is added here.
constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InQuad,      Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart,
    Ease::InSine,    Ease::OutSine,     Ease::InOutSine, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InBack,      Ease::OutBack,   Ease::InOutBack, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Exact comparison on purpose: a rounding error here would leave a finished tween slightly
        // off its end value.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << "progress is clamped";
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << "progress is clamped";
    }
}

TEST(EaseTest, KeyValues) {
    struct Case {
        Ease ease;
        float progress;
        float expected;
    };
    // For example, InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125, and at 0.75 its mirror image, 1 -
    // 0.03125 = 0.96875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuart, 0.5f, 0.5f},      {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.progress), c.expected, 1e-5f) << c.progress;
    }
}

TEST(EaseTest, BackEasesOvershootAndStayInBetweenCurvesDoNot) {
    float outBackMax = 0.0f;
    float inBackMin = 0.0f;
    float quartMin = 1.0f, quartMax = 0.0f;
    // Both ends are left out, since there InOutQuart is exactly 0 and 1 and the strict bounds
    // below would fail.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        outBackMax = std::max(outBackMax, EvaluateEase(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EvaluateEase(Ease::InBack, t));
        quartMin = std::min(quartMin, EvaluateEase(Ease::InOutQuart, t));
        quartMax = std::max(quartMax, EvaluateEase(Ease::InOutQuart, t));
    }
    EXPECT_GT(outBackMax, 1.05f);
    EXPECT_LT(inBackMin, -0.05f);
    EXPECT_GT(quartMin, 0.0f);
    EXPECT_LT(quartMax, 1.0f);
}

TEST_F(TweenTest, OvershootingTweenPassesItsEndAndLandsOnIt) {
    struct Case {
        bool fade;  // alpha tweens stay in 0..1
        float expectedMax;
    };
    for (const Case c : {Case{false, 10.5f}, Case{true, 1.0f}}) {
        const float end = c.fade ? 1.0f : 10.0f;
        float value = 0.0f;
        float highest = 0.0f;
        const auto get = [&] { return value; };
        const auto set = [&](float v) {
            value = v;
            highest = std::max(highest, v);
        };
        (c.fade ? Tween::Fade(get, set, end, 1.0f) : Tween::To(get, set, end, 1.0f))
            .SetEase(Ease::OutBack);
        // 60 frames of 0.02 s make 1.2 s, enough to finish the 1 s tween.
        engine.StepFrames(60, 0.02);
        // OutBack peaks near 1.1, so the plain tween reaches about 11, while the fade's setter
        // must not see more than 1.
        if (c.fade)
            EXPECT_EQ(highest, 1.0f);
        else
            EXPECT_GT(highest, c.expectedMax);
        EXPECT_EQ(value, end);
    }
}

}  // namespace
