/*
 * Checks how Letterbox::Fit scales and centres the 720 by 1280 screen in a window, and how the
 * resulting box converts points between window pixels and screen coordinates.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"

namespace {

using engine::Letterbox;
using engine::Screen;
using engine::Vec2;

TEST(Letterbox, FitsThePortraitScreenIntoAnyWindow) {
    struct Expected {
        int x, y, width, height;
        float scale;
    };
    struct Case {
        int w, h;
        Expected expected;
    };
    // The smaller of the two ratios wins. For 1920x1080 that is 1080 / 1280 = 0.84375, so the
    // width 607.5 is rounded to 608 and x is (1920 - 608) / 2 = 656.
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280, 1.0f}},
        {360, 640, {0, 0, 360, 640, 0.5f}},
        {1920, 1080, {656, 0, 608, 1080, 0.84375f}},  // landscape: bars left and right
        {720, 2000, {0, 360, 720, 1280, 1.0f}},       // tall phone: bars above and below
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.w, c.h, Screen::kWidth, Screen::kHeight);
        EXPECT_EQ(box.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.expected.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.scale, c.expected.scale) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsWindowPixelsToScreenCoordinates) {
    const Letterbox box = Letterbox::Fit(1920, 1080, Screen::kWidth, Screen::kHeight);
    // The window's top-left of the picture is the screen's top-left: (0, 1280) with y up.
    const Vec2 topLeft = box.WindowToScreen(656.0f, 0.0f);
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 1280.0f, 1e-3f);
    const Vec2 centre = box.WindowToScreen(960.0f, 540.0f);
    // The looser tolerance allows for the rounded width: (960 - 656) / 0.84375 is about 360.3, not
    // 360.
    EXPECT_NEAR(centre.x, 360.0f, 1.0f);
    EXPECT_NEAR(centre.y, 640.0f, 1e-3f);
    // Points on the bars are not clamped to the picture.
    EXPECT_LT(box.WindowToScreen(10.0f, 540.0f).x, 0.0f) << "the bar lies outside the screen";

    const Vec2 back = box.ScreenToWindow(box.WindowToScreen(1000.0f, 300.0f));
    EXPECT_NEAR(back.x, 1000.0f, 1e-3f);
    EXPECT_NEAR(back.y, 300.0f, 1e-3f);
}

TEST(Letterbox, ZeroSizedWindowDoesNotDivideByZero) {
    const Letterbox box = Letterbox::Fit(0, 0, Screen::kWidth, Screen::kHeight);
    EXPECT_EQ(box.width, 0);
    // A scale of 1 instead of 0 keeps later divisions by it finite.
    EXPECT_FLOAT_EQ(box.scale, 1.0f);
}

}  // namespace
