/*
 * Feeds hand-built SDL events to a Platform and checks what reaches the Engine and its
 * InputSystem: pause and focus state, quit requests, touches, keys and the wheel. The fixture's
 * tests run offscreen and mostly call HandleEvent directly, while one goes through SDL's own queue
 * with PumpEvents. The last test opens a window and checks drawing and clicks through the
 * letterbox. Input is read only after an engine step that follows the events.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace {

using engine::DisplayMode;
using engine::Engine;
using engine::EngineConfig;
using engine::InputSystem;
using engine::Key;
using engine::Platform;
using engine::PlatformConfig;
using engine::TouchPhase;
using engine::Vec2;

// The event is value-initialised, so windowID and the data fields stay 0 and only the kind of
// window event varies.
SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// Members are built in declaration order: engine must come before input, which refers to a system
// the engine has just been given. The platform is built first and so is destroyed last.
class PlatformEventsTest : public ::testing::Test {
protected:
    std::unique_ptr<Platform> platform = Platform::Create({.mode = DisplayMode::Offscreen});
    Engine engine{EngineConfig{.seed = 1}};
    InputSystem& input = engine.AddSystem<InputSystem>();

    void Send(const SDL_Event& e) { platform->HandleEvent(e, engine, &input); }
};

TEST_F(PlatformEventsTest, MinimisingAndFocusPauseTheEngineAndItsScaledTime) {
    ASSERT_TRUE(platform);
    // Game seconds passed over one second of frames.
    auto secondOfFrames = [this] {
        // Measuring a difference lets the helper run again and again on one clock. 50 frames of
        // 0.02 s make 1.0 s when running and 0 when paused.
        const double before = engine.time().time();
        engine.StepFrames(50, 0.02);
        return engine.time().time() - before;
    };
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(engine.application().isPaused());
    EXPECT_FALSE(engine.application().isFocused());
    EXPECT_EQ(secondOfFrames(), 0.0) << "another window has the focus";
    // Minimising and restoring while the focus is away must not resume the game: the restore
    // clears only one of the two reasons to pause.
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(engine.application().isPaused()) << "still without focus";
    EXPECT_EQ(secondOfFrames(), 0.0);
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(engine.application().isPaused());
    EXPECT_TRUE(engine.application().isFocused());
    EXPECT_NEAR(secondOfFrames(), 1.0, 1e-6);

    // The focus is held here, so minimising has to pause the engine by itself.
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(engine.application().isPaused());
    EXPECT_EQ(secondOfFrames(), 0.0) << "minimised";
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(engine.application().isPaused());
    EXPECT_NEAR(secondOfFrames(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f) << "the game's time scale is untouched";
}

TEST_F(PlatformEventsTest, ClosingTheWindowOrQuittingEndsTheGame) {
    Send(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(engine.quitRequested());

    // A fresh engine is needed because the first one already has its quit request set. The null
    // input shows that a quit event needs no InputSystem.
    Engine other{EngineConfig{.seed = 2}};
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    platform->HandleEvent(quit, other, nullptr);
    EXPECT_TRUE(other.quitRequested());
}

TEST_F(PlatformEventsTest, MouseFingersKeysAndWheelBecomeInput) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;  // window pixels, y down; offscreen the window is the logical screen
    Send(down);
    // A copy that differs only in the button. If it counted as a touch, the total of 2 checked
    // below would be wrong.
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    Send(right);  // ignored
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window with y down, unlike the mouse's
    // pixels. On a 720 by 1280 screen with y up, x is 0.5 * 720 = 360 and y is (1 - 0.25) * 1280 =
    // 960.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Send(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    Send(key);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.mouseX = 10;
    wheel.wheel.mouseY = 10;
    Send(wheel);
    engine.Step(1.0 / 60.0);

    ASSERT_EQ(input.touchCount(), 2);
    const auto* mouse = input.FindTouch(0);
    ASSERT_NE(mouse, nullptr);
    // The y axis is flipped: 200 pixels from the top is 1280 - 200 = 1080 from the bottom.
    EXPECT_EQ(mouse->position, (Vec2{100.0f, 1080.0f}));
    EXPECT_EQ(mouse->phase, TouchPhase::Began);
    const auto* touch = input.FindTouch(1);
    ASSERT_NE(touch, nullptr) << "the finger takes the next free id while the mouse holds 0";
    EXPECT_EQ(touch->position, (Vec2{360.0f, 960.0f}));
    EXPECT_TRUE(input.backPressed());
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 2.0f);

    // Losing focus releases everything held.
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    engine.Step(1.0 / 60.0);
    // Cancelled touches must still be listed in the frame that reports the cancellation, otherwise
    // this lookup would have nothing to return.
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Canceled);
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST_F(PlatformEventsTest, PumpDeliversQueuedSdlEvents) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    platform->PumpEvents(engine, &input);
    EXPECT_TRUE(engine.quitRequested());
}

// SDL's offscreen video driver gives this machine a window without a display, which exercises
// the windowed path: a resizable window, drawing into the logical screen, letterboxed present.
TEST(PlatformWindow, WindowedModeDrawsTheLogicalScreen) {
    std::string error;
    auto platform = Platform::Create({.mode = DisplayMode::Windowed,
                                      .windowWidth = 600,
                                      .windowHeight = 400,
                                      .softwareRenderer = true},
                                     &error);
    ASSERT_TRUE(platform) << error;
    ASSERT_NE(platform->window(), nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_STREQ(SDL_GetWindowTitle(platform->window()), "Room Siege");
    const auto box = platform->windowLetterbox();
    EXPECT_EQ(box.height, 400);
    // The tall logical screen fills the height of 400, which leaves a width of 400 * 720 / 1280 =
    // 225. Centred with integer division, the box starts at (600 - 225) / 2 = 187.
    EXPECT_EQ(box.x, (600 - box.width) / 2);

    Engine engine{EngineConfig{.seed = 1}};
    auto& render = engine.AddSystem<engine::RenderSystem>(
        *platform, engine::RenderConfig{.clearColor = engine::Color::FromRgb(0x336699)});
    engine.Step(1.0 / 60.0);
    const auto frame = render.CaptureFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, engine::Screen::kWidth);
    EXPECT_EQ(frame->height, engine::Screen::kHeight);
    // Nothing is drawn in the scene, so the middle pixel shows the clear colour. The mask drops
    // the top byte and compares the 24 colour bits alone.
    EXPECT_EQ(frame->At(360, 640) & 0xFFFFFF, 0x336699u);

    // A click in the window lands on the logical screen through the letterbox.
    auto& input = engine.AddSystem<InputSystem>();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.windowID = SDL_GetWindowID(platform->window());
    down.button.x = 300;
    down.button.y = 200;
    platform->HandleEvent(down, engine, &input);
    engine.Step(1.0 / 60.0);
    ASSERT_EQ(input.touchCount(), 1);
    // The window's centre should land on the logical centre. One window pixel covers 3.2 logical
    // units, so the rounded offset shows: (300 - 187) * 3.2 = 361.6, which the tolerance of 2
    // allows.
    EXPECT_NEAR(input.GetTouch(0).position.x, 360.0f, 2.0f);
    EXPECT_NEAR(input.GetTouch(0).position.y, 640.0f, 2.0f);
}

}  // namespace
