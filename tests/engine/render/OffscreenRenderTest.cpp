/*
 * Draws small scenes into an offscreen 720 by 1280 frame and checks the pixels that come out, from
 * camera placement and sorting to text, screenshots and extreme input. In the fixture, SetUp adds
 * the camera, Shape() adds objects, and Draw() steps the engine once and captures the frame. A
 * change to the scene therefore shows up only in a frame drawn after it. The last test leaves the
 * fixture out and runs renderers with no render system.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::DisplayMode;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Platform;
using engine::Rect;
using engine::RenderConfig;
using engine::RenderSystem;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Vec2;

constexpr Color kBackground = Color::FromRgb(0x000000);
constexpr Color kRed = Color::FromRgb(0xFF0000);
constexpr Color kBlue = Color::FromRgb(0x0000FF);

// Drops the alpha byte so that only colour is compared: 0xFFFF0000 becomes 0xFF0000.
uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

/// An offscreen 720x1280 world with a camera of size 6.4 at the origin: 100 pixels per unit,
/// world (0, 0) at the screen centre (360, 640).
class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform);
        auto& cam = GameObject::Create("Main Camera").AddComponent<Camera>(6.4f);
        cam.SetBackgroundColor(kBackground);
        cam.gameObject().transform().SetPosition({0, 0, -10});
    }
    ShapeRenderer& Shape(const char* name, ShapeKind kind, Vec2 at, Vec2 size, Color color) {
        auto& obj = GameObject::Create(name);
        obj.transform().SetPosition({at.x, at.y, 0});
        return obj.AddComponent<ShapeRenderer>(kind, size, color);
    }
    // If the capture fails, the test is marked as failed and an empty image is returned, so the
    // missing frame is never dereferenced.
    engine::FrameImage Draw() {
        engine.Step(1.0 / 60.0);
        auto frame = render.CaptureFrame();
        EXPECT_TRUE(frame);
        return frame ? *frame : engine::FrameImage{};
    }

    // The order of these members matters: the render system is built from the platform, and
    // members are destroyed in reverse, so the platform outlives the engine.
    std::unique_ptr<Platform> platform = Platform::Create({.mode = DisplayMode::Offscreen});
    Engine engine{EngineConfig{.seed = 1}};
    RenderSystem& render = engine.AddSystem<RenderSystem>(
        *platform, RenderConfig{.assetsRoot = ROOMSIEGE_ASSETS_DIR});
};

TEST_F(OffscreenRenderTest, ShapesLandWhereTheCameraPutsThem) {
    Shape("Rect", ShapeKind::Rectangle, {-2, 3}, {1, 1}, kRed);     // screen (160, 940)
    Shape("Circle", ShapeKind::Circle, {2, 3}, {1, 1}, kBlue);      // screen (560, 940)
    auto& ring = Shape("Ring", ShapeKind::Circle, {0, -3}, {2, 2}, kRed);  // screen (360, 340)
    ring.SetOutline(true);
    // The ring has a radius of 100 px and a stroke of 20 px, so a sample 90 px from its centre
    // lands on the stroke.
    ring.SetThickness(0.2f);
    auto& line = Shape("Line", ShapeKind::Line, {-3, 0}, {1, 1}, kBlue);
    line.SetLineEnd({6, 0});
    line.SetThickness(0.1f);
    const auto frame = Draw();

    EXPECT_EQ(Rgb(frame.AtScreen({160, 940})), 0xFF0000u);
    EXPECT_EQ(Rgb(frame.AtScreen({160 + 45, 940 + 45})), 0xFF0000u) << "inside the corner";
    EXPECT_EQ(Rgb(frame.AtScreen({160 + 55, 940})), 0x000000u) << "just outside";
    EXPECT_EQ(Rgb(frame.AtScreen({560, 940})), 0x0000FFu);
    // This point is about 56.6 px from the centre, beyond the radius of 50, yet inside the
    // circle's bounding square. A circle drawn as a square would fail here.
    EXPECT_EQ(Rgb(frame.AtScreen({560 + 40, 940 + 40})), 0x000000u) << "outside the circle's curve";
    EXPECT_EQ(Rgb(frame.AtScreen({360, 340})), 0x000000u) << "an outline is hollow";
    EXPECT_EQ(Rgb(frame.AtScreen({360 + 90, 340})), 0xFF0000u) << "on the ring";
    EXPECT_EQ(Rgb(frame.AtScreen({300, 640})), 0x0000FFu) << "on the line";
    EXPECT_EQ(Rgb(frame.AtScreen({300, 660})), 0x000000u) << "beside the line";
}

TEST_F(OffscreenRenderTest, SortingOrderRotationScaleAndAlpha) {
    auto& back = Shape("Back", ShapeKind::Rectangle, {0, 0}, {2, 2}, kRed);
    back.SetSortingOrder(5);
    auto& front = Shape("Front", ShapeKind::Rectangle, {0, 0}, {1, 1}, kBlue);
    front.SetSortingOrder(2);  // lower order: drawn first, hidden under the red one
    auto& faded = Shape("Faded", ShapeKind::Rectangle, {0, 4}, {1, 1}, Color::White());
    faded.SetAlpha(0.5f);
    auto& turned = Shape("Turned", ShapeKind::Rectangle, {0, -4}, {2, 0.2f}, kBlue);
    turned.transform().SetLocalRotation(90.0f);  // now tall and thin
    // The scale acts along the shape's own x axis, before the rotation, so the length becomes 2 *
    // 1.5 = 3 units and reaches 150 px above and below y 240. Unscaled it would reach only 100 px
    // and miss the sample at 140.
    turned.transform().SetLocalScale({1.5f, 1.0f, 1.0f});
    auto frame = Draw();

    EXPECT_EQ(Rgb(frame.AtScreen({360, 640})), 0xFF0000u);
    const uint32_t half = Rgb(frame.AtScreen({360, 1040}));
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2) << "half-transparent white on black";
    EXPECT_EQ(Rgb(frame.AtScreen({360, 240 + 140})), 0x0000FFu) << "rotated and scaled: 3 units tall";
    EXPECT_EQ(Rgb(frame.AtScreen({360 + 30, 240})), 0x000000u);

    // Blue now outranks red's 5, so a changed order must take effect in the next frame.
    front.SetSortingOrder(9);
    frame = Draw();
    EXPECT_EQ(Rgb(frame.AtScreen({360, 640})), 0x0000FFu);

    back.gameObject().SetActive(false);
    front.SetEnabled(false);
    frame = Draw();
    EXPECT_EQ(Rgb(frame.AtScreen({360, 640})), 0x000000u) << "inactive and disabled draw nothing";
}

TEST_F(OffscreenRenderTest, ChineseTextDrawsPixels) {
    auto& obj = GameObject::Create("Notice");
    auto& text = obj.AddComponent<engine::TextRenderer>("宝石不足", 0.6f, Color::White());
    auto frame = Draw();
    const Rect box{360 - 150, 640 - 50, 300, 100};
    EXPECT_GT(frame.CountMatching(box, Color::White(), 40), 200) << "glyph pixels in the box";
    EXPECT_EQ(frame.CountMatching({0, 0, 720, 400}, Color::White(), 40), 0) << "nowhere else";

    // The markup colours only the characters it encloses, so the same box must now hold both green
    // and white pixels.
    text.SetText("<color=#00FF00>宝石</color>不足");
    frame = Draw();
    EXPECT_GT(frame.CountMatching(box, Color::FromRgb(0x00FF00), 40), 50) << "tag colour";
    EXPECT_GT(frame.CountMatching(box, Color::White(), 40), 50) << "text colour";
}

TEST_F(OffscreenRenderTest, ScreenshotWritesAPngOfTheLastFrame) {
    Shape("Rect", ShapeKind::RoundedRectangle, {0, 0}, {3, 2}, kRed);
    const auto path = std::filesystem::path(ROOMSIEGE_BINARY_DIR) / "test-output" / "render" / "shot.png";
    // Clears the result of an earlier run, which could otherwise satisfy the checks on the written
    // image.
    std::filesystem::remove(path);
    EXPECT_FALSE(render.Screenshot(path)) << "nothing drawn yet";
    engine.Step(1.0 / 60.0);
    ASSERT_TRUE(render.Screenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    // Loading the file back shows that it is a readable image of full screen size. The caller owns
    // the surface and has to free it.
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    SDL_FreeSurface(png);
}

TEST_F(OffscreenRenderTest, MissingImageFallsBackToItsColourAndIsLoggedOnce) {
    engine::LogCapture log;
    auto& obj = GameObject::Create("Sprite");
    obj.AddComponent<engine::SpriteRenderer>("sprites/does-not-exist.png", Vec2{1, 1}, kBlue);
    // This path climbs out of the assets root, so it is refused and the sprite is drawn in its
    // plain colour.
    GameObject::Create("Evil").AddComponent<engine::SpriteRenderer>("../../etc/passwd", Vec2{1, 1}, kRed)
        .gameObject().transform().SetPosition({0, 3, 0});
    auto frame = Draw();
    // The second frame would raise the counts below to 2 if a failed load were logged on each
    // draw.
    Draw();
    EXPECT_EQ(Rgb(frame.AtScreen({360, 640})), 0x0000FFu);
    EXPECT_EQ(Rgb(frame.AtScreen({360, 940})), 0xFF0000u);
    EXPECT_EQ(log.Count("does-not-exist.png"), 1);
    EXPECT_EQ(log.Count("refused"), 1);
}

TEST_F(OffscreenRenderTest, AbsurdGeometryIsSkippedNotFatal) {
    // At 100 pixels per unit these ends lie around 1e11 px away, far beyond the range of a 32-bit
    // integer.
    auto& far = Shape("Far", ShapeKind::Line, {1e9f, -1e9f}, {1, 1}, kRed);
    far.SetLineEnd({-3e9f, 2e9f});
    Shape("Huge", ShapeKind::Circle, {0, 0}, {1e12f, 1e12f}, kBlue);
    // Every ordered comparison with NaN is false, so a test that only rejects values outside a
    // range would let this position through.
    Shape("NaN", ShapeKind::Rectangle, {std::nanf(""), 0}, {1, 1}, kRed);
    Shape("Zero", ShapeKind::RoundedRectangle, {1, 1}, {0, 0}, kRed);
    auto& sprite = GameObject::Create("Big").AddComponent<engine::SpriteRenderer>("", Vec2{1e10f, 1e10f}, kRed);
    // Sorted below the circle, so the centre pixel is blue whether or not this sprite is drawn.
    sprite.SetSortingOrder(-1);
    const auto frame = Draw();
    EXPECT_EQ(Rgb(frame.AtScreen({360, 640})), 0x0000FFu) << "the huge circle covers the screen";
}

TEST(HeadlessEngine, RunsWithRenderersAndNoRenderSystem) {
    Engine engine{EngineConfig{.seed = 1}};
    GameObject::Create("Cam").AddComponent<Camera>();
    GameObject::Create("Shape").AddComponent<ShapeRenderer>();
    GameObject::Create("Label").AddComponent<engine::TextRenderer>("Night 1");
    // Renderer components have to get through whole frames with no render system or platform to
    // draw with.
    engine.StepFrames(10, 1.0 / 60.0);
    EXPECT_EQ(engine.time().frameCount(), 10);
}

}  // namespace
