/*
 * A small two-coloured PNG is written to disk, loaded through a SpriteRenderer and drawn
 * offscreen, and single pixels of the captured frame show whether size, flip, rotation and tint
 * were applied. The test changes one sprite step by step, so each change is undone before the
 * next, and a new frame must be drawn before its pixels are read.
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
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;

/// Writes a 4x2 PNG: left half red, right half blue, under a fresh assets folder.
std::filesystem::path MakeAssets() {
    const auto root = std::filesystem::path(ROOMSIEGE_BINARY_DIR) / "test-output" / "sprite-assets";
    std::filesystem::create_directories(root / "sprites");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch is the length of a row in bytes and may include padding, so it is divided by 4 to
    // step in 32-bit pixels instead of assuming rows of 4.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) px[y * (s->pitch / 4) + x] = x < 2 ? 0xFFFF0000u : 0xFF0000FFu;
    EXPECT_EQ(IMG_SavePNG(s, (root / "sprites" / "duo.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    return root;
}

// Drops the alpha byte so that colours compare as plain RGB.
uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

TEST(SpriteRender, ImagesAreScaledTurnedFlippedAndTinted) {
    const auto assets = MakeAssets();
    auto platform = engine::Platform::Create({.mode = engine::DisplayMode::Offscreen});
    ASSERT_TRUE(platform);
    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    auto& render = engine.AddSystem<engine::RenderSystem>(*platform, engine::RenderConfig{.assetsRoot = assets});
    // The camera size is half the visible height: 1280 px / (2 * 6.4 units) = 100 px per unit.
    auto& cam = GameObject::Create("Cam").AddComponent<engine::Camera>(6.4f);  // 100 px per unit
    cam.SetBackgroundColor(Color::Black());
    auto& obj = GameObject::Create("Duo");
    auto& sprite = obj.AddComponent<SpriteRenderer>("sprites/duo.png", Vec2{2, 1});

    // The step renders the scene and the capture reads it back; value() throws if there is no
    // frame, which fails the test.
    auto draw = [&] {
        engine.Step(1.0 / 60.0);
        return render.CaptureFrame().value();
    };
    auto frame = draw();  // 200 x 100 px at the centre
    // The sprite covers x 260 to 460 and y 590 to 690 around the centre (360, 640). So 300 is in
    // the left half, 420 in the right half, and 470 just outside.
    EXPECT_EQ(Rgb(frame.AtScreen({300, 640})), 0xFF0000u);
    EXPECT_EQ(Rgb(frame.AtScreen({420, 640})), 0x0000FFu);
    EXPECT_EQ(Rgb(frame.AtScreen({470, 640})), 0x000000u);

    sprite.SetFlipX(true);
    frame = draw();
    EXPECT_EQ(Rgb(frame.AtScreen({300, 640})), 0x0000FFu);
    sprite.SetFlipX(false);

    // A positive angle turns counter-clockwise. The sprite now covers x 310 to 410 and y 540 to
    // 740, so x = 300, inside it before, shows the background.
    obj.transform().SetLocalRotation(90.0f);  // left half now at the bottom
    frame = draw();
    EXPECT_EQ(Rgb(frame.AtScreen({360, 580})), 0xFF0000u);
    EXPECT_EQ(Rgb(frame.AtScreen({360, 700})), 0x0000FFu);
    EXPECT_EQ(Rgb(frame.AtScreen({300, 640})), 0x000000u);
    obj.transform().SetLocalRotation(0.0f);

    sprite.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    frame = draw();
    // Half-transparent red over black leaves about 255 * 0.5 = 128 in the red channel, with 2
    // allowed for rounding.
    EXPECT_NEAR(static_cast<int>((frame.AtScreen({300, 640}) >> 16) & 0xFF), 128, 2);

    sprite.SetSize({});  // natural size: 4x2 px at 100 px per unit is 0.04 units = 4 px
    sprite.SetColor(Color::White());
    frame = draw();
    // Four pixels wide means x 358 to 362: 359 is in the red half and 365 is past the edge.
    EXPECT_EQ(Rgb(frame.AtScreen({359, 640})), 0xFF0000u);
    EXPECT_EQ(Rgb(frame.AtScreen({365, 640})), 0x000000u);
}

}  // namespace
