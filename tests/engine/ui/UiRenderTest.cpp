/*
 * Renders interface objects offscreen and checks pixels of the captured frame, either one point at
 * a time or by counting matching pixels in a rectangle. Each check follows the same path: build or
 * change objects, step the engine once, capture, compare. Positions are relative to the centre of
 * a 720x1280 screen, (360, 640), with y upwards, so an image at (0, 300) is sampled around (360,
 * 940). The sprite test builds its own engine because its render system needs an assets folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::EngineConfig;
using engine::FillMethod;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::UIFactory;

// Drops the alpha byte, so that captured pixels compare with plain 0xRRGGBB values.
uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

/// Offscreen engine with render and interface, a black world and one canvas.
class UiRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform);
        canvas = &UIFactory::CreateCanvas("Canvas");
    }
    // Steps a frame before capturing, so that changes made since the last capture are in the
    // picture.
    engine::FrameImage Draw() {
        engine.Step(1.0 / 60.0);
        return render.CaptureFrame().value();
    }

    // Must stay above the engine: the render system is built from *platform, and since members are
    // destroyed in reverse order the platform outlives the engine and its systems.
    std::unique_ptr<engine::Platform> platform =
        engine::Platform::Create({.mode = engine::DisplayMode::Offscreen});
    Engine engine{EngineConfig{.seed = 1}};
    engine::UISystem& ui = engine.AddSystem<engine::UISystem>();
    engine::RenderSystem& render = engine.AddSystem<engine::RenderSystem>(
        *platform, engine::RenderConfig{.clearColor = Color::Black()});
    GameObject* canvas = nullptr;
};

TEST_F(UiRenderTest, InterfaceDrawsOverTheWorldInSiblingOrder) {
    auto& cam = GameObject::Create("Cam").AddComponent<engine::Camera>();
    cam.SetBackgroundColor(Color::Black());
    GameObject::Create("World").AddComponent<engine::ShapeRenderer>(
        engine::ShapeKind::Rectangle, engine::Vec2{20, 20}, Color::FromRgb(0x00FF00));
    // Red covers x 260 to 460 and blue 310 to 510, so x 300 is red alone and x 400 lies in the
    // overlap. The point (100, 100) is outside both.
    UIFactory::CreateImage(*canvas, "Red", {0, 0}, {200, 200}, Color::FromRgb(0xFF0000));
    UIFactory::CreateImage(*canvas, "Blue", {50, 0}, {200, 200}, Color::FromRgb(0x0000FF));
    const auto frame = Draw();
    EXPECT_EQ(Rgb(frame.AtScreen({300, 640})), 0xFF0000u);
    EXPECT_EQ(Rgb(frame.AtScreen({400, 640})), 0x0000FFu) << "later sibling on top";
    EXPECT_EQ(Rgb(frame.AtScreen({100, 100})), 0x00FF00u) << "the world shows around it";
}

TEST_F(UiRenderTest, FillAmountShowsPartOfTheImage) {
    auto& bar = UIFactory::CreateImage(*canvas, "Bar", {0, 0}, {400, 100}, Color::White());
    auto* image = bar.GetComponent<Image>();
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    auto frame = Draw();
    // The bar spans x 160 to 560, and a quarter of it ends at 260. The second rectangle starts at
    // 262 to leave the boundary pixels out of the zero count.
    const Rect left{160, 590, 100, 100}, rest{262, 590, 298, 100};
    // The filled part is 100 x 100 = 10000 pixels; the threshold leaves some room for the edges.
    EXPECT_GT(frame.CountMatching(left, Color::White()), 9500);
    EXPECT_EQ(frame.CountMatching(rest, Color::White()), 0);

    // Origin 1 fills from the right, so the same quarter now covers x 460 to 560.
    image->SetFillOrigin(1);
    frame = Draw();
    EXPECT_EQ(frame.CountMatching(left, Color::White()), 0);
    EXPECT_GT(frame.CountMatching({460, 590, 100, 100}, Color::White()), 9500);

    // With the vertical method, origin 0 is the bottom: half of the height is y 590 to 640, or 400
    // x 50 = 20000 pixels.
    image->SetFillMethod(FillMethod::Vertical);
    image->SetFillOrigin(0);
    image->SetFillAmount(0.5f);
    frame = Draw();
    EXPECT_GT(frame.CountMatching({160, 590, 400, 50}, Color::White()), 19000);
    EXPECT_EQ(frame.CountMatching({160, 642, 400, 48}, Color::White()), 0);
}

TEST_F(UiRenderTest, AlphaGroupsInactiveObjectsAndDisabledLook) {
    auto& panel = UIFactory::CreateImage(*canvas, "Panel", {0, 300}, {200, 200}, Color::White());
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.5f);
    auto& hidden = UIFactory::CreateImage(*canvas, "Hidden", {0, -300}, {200, 200}, Color::White());
    hidden.SetActive(false);
    auto& button = UIFactory::CreateButton(*canvas, "Btn", "", {0, 0}, {200, 100}, Color::White());
    button.GetComponent<engine::Button>()->SetInteractable(false);
    const auto frame = Draw();

    // White at half alpha over black gives 255 * 0.5, about 128. One channel is enough because the
    // colour is grey.
    EXPECT_NEAR(static_cast<int>(frame.AtScreen({360, 940}) & 0xFF), 128, 2) << "group alpha";
    EXPECT_EQ(Rgb(frame.AtScreen({360, 340})), 0x000000u) << "inactive draws nothing";
    // The tint darkens as well as fades: 0.78 * 0.5 * 255 is about 100, while fading alone would
    // give 128.
    const int grey = static_cast<int>(frame.AtScreen({360, 640}) & 0xFF);
    EXPECT_NEAR(grey, 100, 3) << "disabled tint: 0.78 grey at half alpha";
}

TEST_F(UiRenderTest, InterfaceTextInChineseAndColourTags) {
    auto& label = UIFactory::CreateText(*canvas, "Notice", "宝石不足", 48, {0, 0}, {600, 100});
    auto frame = Draw();
    // The 600x100 label centred on the screen covers x 60 to 660 and y 590 to 690.
    const Rect box{60, 590, 600, 100};
    EXPECT_GT(frame.CountMatching(box, Color::White(), 40), 300);
    EXPECT_EQ(frame.CountMatching({0, 0, 720, 580}, Color::White(), 40), 0);

    label.GetComponent<engine::Text>()->SetText("<color=green>5</color> 幸存者");
    frame = Draw();
    // Both colours must appear: green for the tagged digit, white for the text after the closing
    // tag.
    EXPECT_GT(frame.CountMatching(box, Color::FromRgb(0x008000), 40), 30);
    EXPECT_GT(frame.CountMatching(box, Color::White(), 40), 100);

    // Left-aligned wrapping text keeps to its box.
    auto* text = label.GetComponent<engine::Text>();
    text->SetText("The quick brown fox jumps over the lazy dog again and again and again");
    text->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
    text->SetFontSize(32);
    frame = Draw();
    // The strips end at x 58 and start again at 662, two pixels clear of the box on either side.
    EXPECT_EQ(frame.CountMatching({0, 0, 58, 1280}, Color::White(), 80), 0) << "nothing left of the box";
    EXPECT_EQ(frame.CountMatching({662, 0, 58, 1280}, Color::White(), 80), 0) << "nothing right of it";
    // Text starts at the top, y 690, and is 32 high, so pixels between y 620 and 645 can only come
    // from a line below the first.
    EXPECT_GT(frame.CountMatching({60, 620, 600, 25}, Color::White(), 80), 20) << "a second line";
}

}  // namespace

namespace {

// Tells cropping from squeezing: a half-filled image must show half of the sprite at its normal
// scale, not the whole sprite pressed into half the width.
TEST(UiSpriteRender, FilledSpriteShowsTheMatchingPartOfTheImage) {
    // A 4x2 PNG, left half red, right half blue.
    const auto assets = std::filesystem::path(ROOMSIEGE_BINARY_DIR) / "test-output" / "ui-assets";
    std::filesystem::create_directories(assets);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel to
    // get the row stride.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) px[y * (s->pitch / 4) + x] = x < 2 ? 0xFFFF0000u : 0xFF0000FFu;
    ASSERT_EQ(IMG_SavePNG(s, (assets / "duo.png").string().c_str()), 0);
    SDL_FreeSurface(s);

    auto platform = engine::Platform::Create({.mode = engine::DisplayMode::Offscreen});
    ASSERT_TRUE(platform);
    Engine engine{EngineConfig{.seed = 1}};
    engine.AddSystem<engine::UISystem>();
    // The sprite name is given relative to assetsRoot, so this must be the folder the PNG was
    // written to.
    auto& render = engine.AddSystem<engine::RenderSystem>(
        *platform, engine::RenderConfig{.assetsRoot = assets, .clearColor = Color::Black()});
    auto& canvas = UIFactory::CreateCanvas("Canvas");
    auto& bar = UIFactory::CreateImage(canvas, "Bar", {0, 0}, {400, 100}, Color::White());
    auto* image = bar.GetComponent<Image>();
    image->SetSprite("duo.png");
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    engine.Step(1.0 / 60.0);
    auto frame = render.CaptureFrame().value();
    EXPECT_EQ(Rgb(frame.AtScreen({200, 640})), 0xFF0000u);
    // Stretched over x 160 to 560, the sprite turns blue at 360, which is also where the fill
    // ends. A squeezed sprite would already be blue at 350.
    EXPECT_EQ(Rgb(frame.AtScreen({350, 640})), 0xFF0000u);
    EXPECT_EQ(Rgb(frame.AtScreen({420, 640})), 0x000000u) << "the unfilled half";

    image->SetFillOrigin(1);
    engine.Step(1.0 / 60.0);
    frame = render.CaptureFrame().value();
    EXPECT_EQ(Rgb(frame.AtScreen({200, 640})), 0x000000u);
    // Filled from the right, x 360 to 560 shows the blue half; a squeezed sprite would still be
    // red at 420.
    EXPECT_EQ(Rgb(frame.AtScreen({420, 640})), 0x0000FFu);
}

}  // namespace
