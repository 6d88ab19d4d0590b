/*
 * Checks how rectangles are worked out from anchors, pivot, position and size. It starts with one
 * rectangle in a given parent, goes on to nested and scaled ones on a canvas, and ends with the
 * link between anchored position and transform. Rectangles are x, y, width, height from the
 * bottom-left corner with y growing upwards, and the screen is 720x1280.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Compares field by field with a small tolerance for float rounding. The checks don't stop the
// test, so one failure reports each field that is off, labelled with the case name.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST(RectTransform, RectInsideAParentFollowsAnchorsPivotAndSize) {
    Engine engine{EngineConfig{.seed = 1}};
    const Rect parent{100, 200, 400, 600};
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, position, sizeDelta, pivot;
        Rect expected;
    };
    // Size is the anchor span times the parent size plus sizeDelta; the pivot is then placed at
    // the anchor point plus position. For "offset" the anchor point is (300, 500), moved to (310,
    // 480), and half the size taken off gives (260, 455). The negative width is clamped to 0
    // before the pivot is applied, so x stays 300 and doesn't become 305.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {250, 475, 100, 50}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {0.5f, 0.5f}, {260, 455, 100, 50}},
        {"bottom-left anchor, corner pivot", {0, 0}, {0, 0}, {5, 5}, {20, 30}, {0, 0}, {105, 205, 20, 30}},
        {"top-right anchor, top-right pivot", {1, 1}, {1, 1}, {0, 0}, {20, 30}, {1, 1}, {480, 770, 20, 30}},
        {"stretch all", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200, 400, 600}},
        {"stretch with margin", {0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}, {110, 220, 380, 560}},
        {"top bar", {0, 1}, {1, 1}, {0, 0}, {0, 80}, {0.5f, 1}, {100, 720, 400, 80}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200, 200, 600}},
        {"negative size clamps", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-10, 10}, {0.5f, 0.5f}, {300, 495, 0, 10}},
    };
    for (const Case& c : cases) {
        auto& obj = GameObject::Create(c.name);
        auto& rt = obj.AddComponent<RectTransform>(c.anchorMin, c.anchorMax, c.position, c.sizeDelta, c.pivot);
        // The parent rectangle is passed in, so these objects need no canvas and no frame has to
        // be stepped.
        ExpectRect(rt.LocalRectIn(parent), c.expected, c.name);
    }
}

TEST(RectTransform, NestedRectsAndScaleAroundThePivot) {
    Engine engine{EngineConfig{.seed = 1}};
    auto& canvas = engine::UIFactory::CreateCanvas("Canvas");
    canvas.GetComponent<RectTransform>()->SetSizeDelta({5, 5});  // a canvas always covers the screen
    auto& panel = engine::UIFactory::CreateRect(canvas, "Panel", {0, 0}, {400, 200});
    // The corner (560, 540) plus (-10, 10) puts the centre at (550, 550); taking off half of
    // 100x50 gives (500, 525).
    auto& button = engine::UIFactory::CreateRect(panel, "Btn", {-10, 10}, {100, 50}, {1, 0});

    ExpectRect(engine::UISystem::ScreenRectOf(canvas).value(), {0, 0, 720, 1280}, "canvas");
    ExpectRect(engine::UISystem::ScreenRectOf(panel).value(), {160, 540, 400, 200}, "panel");
    // Anchored at the panel's bottom-right corner (560, 540), centre 10 px in and up.
    ExpectRect(engine::UISystem::ScreenRectOf(button).value(), {500, 525, 100, 50}, "button");

    panel.transform().SetLocalScale({2, 0.5f, 1});  // about the panel's centre (360, 640)
    ExpectRect(engine::UISystem::ScreenRectOf(panel).value(), {-40, 590, 800, 100}, "scaled panel");
    // The button's centre (550, 550) moves away from (360, 640) by the same factors.
    const Vec2 centre = engine::UISystem::ScreenCenterOf(button).value();
    EXPECT_NEAR(centre.x, 360 + 190 * 2, 1e-3f);
    EXPECT_NEAR(centre.y, 640 - 90 * 0.5f, 1e-3f);
    // The parent's scale applies to the size as well: 100 * 2 by 50 * 0.5, around the centre (740,
    // 595).
    ExpectRect(engine::UISystem::ScreenRectOf(button).value(), {640, 582.5f, 200, 25}, "scaled button");

    // Only the panel is switched off, yet its child has no screen position either.
    panel.SetActive(false);
    EXPECT_FALSE(engine::UISystem::ScreenCenterOf(button).has_value()) << "inactive: not on screen";
    EXPECT_FALSE(engine::UISystem::ScreenCenterOf(GameObject::Create("Loose")).has_value())
        << "outside any canvas";
}

TEST(RectTransform, AnchoredPositionLivesInTheTransform) {
    Engine engine{EngineConfig{.seed = 1}};
    auto& canvas = engine::UIFactory::CreateCanvas("Canvas");
    auto& box = engine::UIFactory::CreateRect(canvas, "Box", {30, 40}, {10, 10});
    auto* rt = box.GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{30, 40}));
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 30.0f);
    box.transform().SetLocalPosition({-5, 0, 0});  // what a move tween does
    // Both names read the same stored position, so a change made through the transform shows at
    // once, without a frame in between.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-5, 0}));
    // Screen centre 360, moved by -5, less half of the width of 10.
    EXPECT_NEAR(rt->screenRect().x, 360 - 5 - 5, 1e-3f);

    // The insets are left, bottom, right and top. Width loses 10 + 30 and height loses 20 + 40,
    // and the earlier position and size no longer have an effect.
    rt->SetStretch(10, 20, 30, 40);
    ExpectRect(rt->screenRect(), {10, 20, 720 - 40, 1280 - 60}, "stretched with insets");
}

}  // namespace
