/*
 * Drives real UI widgets by feeding in input events or layout settings, stepping frames, and then
 * reading screen rectangles, active flags or pixels. Of the two fixtures, one has input but no
 * renderer, and the other draws offscreen without input. Effects of input, layout and drawing are
 * read after a step, while a toggle's look is also checked straight after its setters. The literal
 * screen points follow from a canvas centre at (360, 640).
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::InputEvent;
using engine::Rect;
using engine::RectTransform;
using engine::UIFactory;
using engine::UISystem;
using engine::Vec2;

/// Logs the pointer entering and leaving its object.
struct HoverLog : engine::PointerHandler {
    // Must be set before the first pointer event, because both handlers dereference it unchecked.
    // Objects share one log so that the order of events between them can be compared.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const engine::PointerEventData&) override {
        log->push_back(gameObject().name() + ".enter");
    }
    void OnPointerExit(const engine::PointerEventData&) override {
        log->push_back(gameObject().name() + ".exit");
    }
};

class WidgetsTest : public ::testing::Test {
protected:
    // No engine is passed in. The members below are already initialised when this body runs, so
    // the canvas is created with the engine and UI system in place.
    WidgetsTest() { canvas = &UIFactory::CreateCanvas("Canvas"); }
    void Frames(int n = 2) { engine.StepFrames(n, 1.0 / 60.0); }
    Rect ScreenRect(const GameObject& o) { return UISystem::ScreenRectOf(o).value(); }

    // Declared before the two references because their initialisers call AddSystem on it.
    Engine engine{EngineConfig{.seed = 1}};
    engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
    UISystem& ui = engine.AddSystem<UISystem>();
    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ThePointerEntersAndLeavesWidgetsAndTheirParentsAsItMoves) {
    std::vector<std::string> log;
    auto& panel = UIFactory::CreateImage(*canvas, "Panel", {0, 0}, {400, 400}, Color::White());
    // Placed relative to the panel's centre: the panel spans x 160 to 560 and this one 410 to 510,
    // so x = 260 hits the panel alone and x = 460 hits both.
    auto& inner = UIFactory::CreateImage(panel, "Inner", {100, 0}, {100, 100}, Color::White());
    panel.AddComponent<HoverLog>().log = &log;
    inner.AddComponent<HoverLog>().log = &log;

    // A pushed event is handled by the step that follows, so each move gets a frame of its own
    // before the log is read.
    const auto moveTo = [&](Vec2 p) {
        input.PushEvent(InputEvent::Move(p));
        Frames(1);
    };
    moveTo({260, 640});  // over the panel only (the mouse, no button held)
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.enter"}));
    moveTo({460, 640});  // over the inner one, still inside the panel
    EXPECT_EQ(log.back(), "Inner.enter");
    EXPECT_EQ(log.size(), 2u) << "the panel is not left for its child";
    moveTo({465, 645});
    EXPECT_EQ(log.size(), 2u) << "moving within changes nothing";
    moveTo({10, 10});  // off both
    // The child is left before its parent, the reverse of the entering order.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Panel.enter", "Inner.enter", "Inner.exit", "Panel.exit"}));

    // A finger enters with its press and leaves when it lifts.
    log.clear();
    input.PushTap({260, 640}, 1);
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.enter", "Panel.exit"}));

    // An object hidden under the pointer is left at the next move.
    log.clear();
    moveTo({460, 640});
    inner.SetActive(false);
    // Hiding the object sends no move, so a small one is pushed. Inner.exit being the last entry
    // shows that the panel, still under the pointer, is not left after it.
    moveTo({462, 640});
    EXPECT_EQ(log.back(), "Inner.exit");
}

TEST_F(WidgetsTest, ATogglesClickFlipsItAndShowsTheMatchingLook) {
    auto& object = UIFactory::CreateImage(*canvas, "Sound", {0, 0}, {200, 100}, Color::White());
    auto& on = UIFactory::CreateRect(object, "On", {0, 0}, {200, 100});
    auto& off = UIFactory::CreateRect(object, "Off", {0, 0}, {200, 100});
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetOnGraphic(&on);
    toggle.SetOffGraphic(&off);
    std::vector<bool> told;
    toggle.onValueChanged.AddListener([&](bool v) { told.push_back(v); });
    // No frame has run yet: assigning the graphics is enough to apply the off look.
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());

    input.PushTap(ScreenRect(object).Center());
    Frames(3);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(told, (std::vector<bool>{true}));

    toggle.SetIsOnWithoutNotify(false);  // a screen showing a stored switch
    EXPECT_TRUE(off.activeSelf());
    toggle.SetIsOn(false);
    // The one entry is from the tap. The silent setter changed the look without a call, and
    // SetIsOn(false) then found the value already false.
    EXPECT_EQ(told.size(), 1u) << "no change, no call";

    toggle.SetInteractable(false);
    input.PushTap(ScreenRect(object).Center());
    Frames(3);
    EXPECT_FALSE(toggle.isOn()) << "a toggle that cannot be used does not flip";
}

TEST_F(WidgetsTest, LinearGroupsStackChildrenAndAFitterSizesScrollContent) {
    // A scroll area 300 high whose content is a column of five 100-high rows.
    auto& viewport = UIFactory::CreateImage(*canvas, "View", {0, 0}, {400, 300}, Color::White());
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    auto& content = UIFactory::CreateRect(viewport, "Content", {0, 0}, {400, 0}, {0.5f, 1.0f});
    // With the pivot on the top edge, the content, created with height 0, extends downward once
    // its height is fitted.
    content.GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.padding = {10, 10, 20, 30};
    column.spacing = 5;
    column.childAlignment = engine::LayoutAlignment::Center;
    content.AddComponent<engine::ContentSizeFitter>();
    std::vector<GameObject*> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(&UIFactory::CreateRect(content, "Row" + std::to_string(i), {}, {200, 100}));
    rows[3]->SetActive(false);  // hidden rows take no room
    Frames();

    const Rect view = ScreenRect(viewport);
    // Four visible rows leave three gaps: 20 + 400 + 15 + 30 = 465. The hidden row adds neither
    // its height nor a gap.
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->rectSize().y, 20 + 4 * 100 + 3 * 5 + 30);
    const Rect first = ScreenRect(*rows[0]);
    // Screen y grows upward here, so y + height is the top edge.
    EXPECT_FLOAT_EQ(first.y + first.height, view.y + view.height - 20) << "top padding";
    EXPECT_FLOAT_EQ(first.Center().x, view.Center().x) << "centred across";
    EXPECT_FLOAT_EQ(ScreenRect(*rows[1]).y + 100 + 5, first.y);
    // Row 4 sits one gap below row 2, closing up over the hidden row 3.
    EXPECT_FLOAT_EQ(ScreenRect(*rows[4]).y + 100 + 5, ScreenRect(*rows[2]).y);

    // The fitted content scrolls exactly to its end.
    scroll.SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    const Rect content0 = ScreenRect(content);
    EXPECT_FLOAT_EQ(content0.y, view.y);

    // A row: children left to right, aligned to the end across.
    auto& bar = UIFactory::CreateRect(*canvas, "Bar", {0, 400}, {500, 100});
    auto& row = bar.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = engine::LayoutAlignment::End;
    auto& a = UIFactory::CreateRect(bar, "A", {}, {50, 40});
    auto& b = UIFactory::CreateRect(bar, "B", {}, {60, 20});
    Frames(1);
    const Rect barRect = ScreenRect(bar);
    EXPECT_FLOAT_EQ(ScreenRect(a).x, barRect.x);
    EXPECT_FLOAT_EQ(ScreenRect(b).x, barRect.x + 60);
    EXPECT_FLOAT_EQ(ScreenRect(b).y, barRect.y) << "end across a row is its bottom";
    // Along the row, widths and the gap add up: 50 + 10 + 60 = 120. Across it the tallest child
    // counts, 40. The bar's own 500 by 100 plays no part.
    EXPECT_EQ(row.PreferredSize(), (Vec2{120, 40}));
}

TEST_F(WidgetsTest, AGridFillsRowsOfEqualCellsAndCountsColumnsFromItsWidth) {
    auto& area = UIFactory::CreateRect(*canvas, "Grid", {0, 0}, {350, 100}, {0.5f, 0.5f});
    auto& grid = area.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {20, 10};
    auto& fitter = area.AddComponent<engine::ContentSizeFitter>();
    fitter.verticalFit = true;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&UIFactory::CreateRect(area, "Cell" + std::to_string(i), {}, {10, 10}));
    Frames();

    // A fourth column would need 4 * 100 + 3 * 20 = 460.
    EXPECT_EQ(grid.ColumnCount(), 3) << "3 * 100 + 2 * 20 fits 350";
    // Seven cells in three columns make three rows, so the fitter replaces the initial height of
    // 100 with 170.
    EXPECT_FLOAT_EQ(area.GetComponent<RectTransform>()->rectSize().y, 3 * 50 + 2 * 10);
    const Rect top = ScreenRect(area);
    const Rect c0 = ScreenRect(*cells[0]);
    EXPECT_EQ((Vec2{c0.width, c0.height}), (Vec2{100, 50})) << "children take the cell's size";
    EXPECT_FLOAT_EQ(c0.x, top.x);
    EXPECT_FLOAT_EQ(c0.y + c0.height, top.y + top.height);
    // Two cells and two gaps lie to the left: 2 * (100 + 20) = 240.
    EXPECT_FLOAT_EQ(ScreenRect(*cells[2]).x, top.x + 240);
    EXPECT_FLOAT_EQ(ScreenRect(*cells[3]).x, top.x) << "the fourth starts the second row";
    // The seventh cell is alone in the third row, whose bottom edge is also the area's.
    EXPECT_FLOAT_EQ(ScreenRect(*cells[6]).y, top.y);

    // An explicit count takes the place of the one worked out from the width. Seven cells now need
    // four rows, 200 + 30 = 230 high. Only top.x is reused below, since the area's height has
    // changed since top was read.
    grid.columns = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(area.GetComponent<RectTransform>()->rectSize().y, 4 * 50 + 3 * 10);
    EXPECT_FLOAT_EQ(ScreenRect(*cells[2]).x, top.x);
}

/// An offscreen frame, for the looks.
class WidgetLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform);
        canvas = &UIFactory::CreateCanvas("Canvas");
    }
    // Steps before capturing, so the image shows property changes made just before the call.
    engine::FrameImage Draw() {
        engine.Step(1.0 / 60.0);
        return render.CaptureFrame().value();
    }
    // Declared before the engine because render is initialised from it. Members are destroyed in
    // reverse order, so the platform also outlives the engine.
    std::unique_ptr<engine::Platform> platform =
        engine::Platform::Create({.mode = engine::DisplayMode::Offscreen});
    Engine engine{EngineConfig{.seed = 1}};
    UISystem& ui = engine.AddSystem<UISystem>();
    engine::RenderSystem& render = engine.AddSystem<engine::RenderSystem>(
        *platform, engine::RenderConfig{.clearColor = Color::Black()});
    GameObject* canvas = nullptr;
};

TEST_F(WidgetLooksTest, GreyedImagesAndTextsDrawInGreyOfTheirBrightness) {
    auto& red =
        UIFactory::CreateImage(*canvas, "Red", {-150, 0}, {200, 200}, Color::FromRgb(0xFF0000));
    auto& label = UIFactory::CreateText(*canvas, "Label", "宝石不足", 60, {150, 0}, {300, 200},
                                        Color::FromRgb(0x00FF00));
    auto* image = red.GetComponent<engine::Image>();
    auto* text = label.GetComponent<engine::Text>();
    auto frame = Draw();
    // Samples the centre of the red image, x = 360 - 150 = 210. The mask keeps the three colour
    // channels and drops the byte above them.
    EXPECT_EQ(frame.AtScreen({210, 640}) & 0xFFFFFF, 0xFF0000u);

    image->SetGrey(true);
    text->SetGrey(true);
    frame = Draw();
    const uint32_t px = frame.AtScreen({210, 640});
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    EXPECT_NEAR(r, 76, 3) << "red's brightness (0.299)";
    // The rectangle is the label's own area, centred on (510, 640). No green may remain there, and
    // the grey looked for next is 0x96 = 150, about 255 * 0.587.
    EXPECT_EQ(frame.CountMatching({360, 540, 300, 200}, Color::FromRgb(0x00FF00), 40), 0);
    EXPECT_GT(frame.CountMatching({360, 540, 300, 200}, Color::FromRgb(0x969696), 40), 100)
        << "green text in the grey of its brightness (0.587)";

    // Greying must not overwrite the image's colour: switching it off has to bring back the exact
    // red.
    image->SetGrey(false);
    frame = Draw();
    EXPECT_EQ(frame.AtScreen({210, 640}) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
