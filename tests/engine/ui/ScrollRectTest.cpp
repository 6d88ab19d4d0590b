/*
 * Drives a scrolling list with pushed drags, wheel turns and taps, steps the engine so they are
 * handled, then compares the content's screen rectangle with positions worked out by hand. The
 * fixture builds the list anew for each test, and its row buttons append their index to a shared
 * vector, which tells a click from a drag. Screen y grows upwards, so going further down the list
 * raises the content's top, from 840 to at most 1440.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::InputEvent;
using engine::InputSystem;
using engine::RectTransform;
using engine::ScrollRect;
using engine::UIFactory;
using engine::UISystem;
using engine::Vec2;

/// A 400x400 viewport at the screen centre (y 440..840) with a 1000-pixel-tall list whose
/// top starts at the viewport's top; ten 100-pixel rows, each a button.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        auto& canvas = UIFactory::CreateCanvas("Canvas");
        auto& view = UIFactory::CreateImage(canvas, "List", {0, 0}, {400, 400}, Color::White());
        view.AddComponent<engine::RectMask2D>();
        scroll = &view.AddComponent<ScrollRect>();
        auto& content = GameObject::Create("Content", &view);
        // Both anchors lie on the viewport's top edge and the pivot is the content's own top, so
        // position 0 lines the two tops up. The width stretches with the view; 1000 is the height.
        content.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0, 1000}, Vec2{0.5f, 1});
        for (int i = 0; i < 10; ++i) {
            // Row i is centred 50 + 100 * i below the content's top: row 0 at 840 - 50 = 790, row
            // 4 at 390.
            auto& row = UIFactory::CreateButton(content, "Row" + std::to_string(i), "", {0, -50.0f - 100.0f * i},
                                                {380, 90}, Color::White(), {0.5f, 1});
            row.GetComponent<engine::Button>()->onClick.AddListener([this, i] { clicks.push_back(i); });
        }
    }
    // Adds 1000 to the lower edge, so the result holds only while the content keeps that height.
    float ContentTop() { return UISystem::ScreenRectOf(*engine.Find("Canvas/List/Content"))->y + 1000.0f; }
    void Frames(int n = 3) { engine.StepFrames(n, 1.0 / 60.0); }
    // Gives each event a frame of its own and moves in quarters: 500 to 700 passes 550, 600 and
    // 650 before the release at 700.
    void Drag(Vec2 from, Vec2 to) {
        input.PushEvent(InputEvent::Down(from));
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            input.PushEvent(InputEvent::Move(Vec2::Lerp(from, to, i / 4.0f)));
            Frames(1);
        }
        input.PushEvent(InputEvent::Up(to));
        Frames();
    }

    Engine engine{EngineConfig{.seed = 1}};
    InputSystem& input = engine.AddSystem<InputSystem>();
    UISystem& ui = engine.AddSystem<UISystem>();
    ScrollRect* scroll = nullptr;
    std::vector<int> clicks;
};

// The press lands on row 3 (y 445 to 535), so the empty click list means something. The scroll
// range is 1000 - 400 = 600.
TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerWithoutClicking) {
    EXPECT_FLOAT_EQ(ContentTop(), 840.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    Drag({360, 500}, {360, 700});
    EXPECT_FLOAT_EQ(ContentTop(), 1040.0f);
    EXPECT_TRUE(clicks.empty()) << "a drag is not a click";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ContentIsClampedToCoverTheViewport) {
    Drag({360, 800}, {360, 500});  // pulling down at the top: nothing to show above
    EXPECT_FLOAT_EQ(ContentTop(), 840.0f);
    // One drag inside the viewport covers 380 pixels; two ask for 760, more than the 600
    // available, so the clamp has to act.
    Drag({360, 450}, {360, 830});
    Drag({360, 450}, {360, 830});
    EXPECT_FLOAT_EQ(ContentTop(), 840.0f + 600.0f) << "bottom of the list at the viewport's bottom";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, WheelAndNormalizedPosition) {
    input.PushEvent(InputEvent::Scroll(-2.0f, {360, 640}));  // towards the user: further down the list
    Frames();
    EXPECT_FLOAT_EQ(ContentTop(), 840.0f + 2 * ScrollRect::kDefaultScrollSensitivity);
    input.PushEvent(InputEvent::Scroll(-1.0f, {10, 10}));  // not over the list
    Frames();
    EXPECT_FLOAT_EQ(ContentTop(), 840.0f + 2 * ScrollRect::kDefaultScrollSensitivity);
    // No frame is stepped before the check: the setter itself must move the content, here by half
    // of 600.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentTop(), 840.0f + 300.0f);
}

TEST_F(ScrollRectTest, RowsClickOnlyWhereVisible) {
    input.PushTap({360, 790});  // the first row's centre
    Frames();
    EXPECT_EQ(clicks, (std::vector<int>{0}));

    clicks.clear();
    input.PushTap({360, 640 - 250});  // row 4 lies there, but below the viewport: clipped
    Frames();
    EXPECT_TRUE(clicks.empty());

    scroll->SetVerticalNormalizedPosition(0.0f);
    input.PushTap({360, 490});  // now the last row is at the viewport's bottom
    Frames();
    EXPECT_EQ(clicks, (std::vector<int>{9}));
}

TEST_F(ScrollRectTest, ContentGrowingOrShrinkingIsReclampedEachFrame) {
    // At the end of the list the content sits 600 up, an offset that a 300-pixel content cannot
    // keep.
    scroll->SetVerticalNormalizedPosition(0.0f);
    auto* content = engine.Find("Canvas/List/Content")->GetComponent<RectTransform>();
    content->SetSizeDelta({0, 300});  // shorter than the viewport now
    Frames(1);
    EXPECT_FLOAT_EQ(UISystem::ScreenRectOf(content->gameObject())->y + 300.0f, 840.0f) << "back to the top";
}

}  // namespace
