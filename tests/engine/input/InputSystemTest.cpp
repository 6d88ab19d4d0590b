/*
 * Pushes synthetic events into InputSystem and checks what it reports after each engine step. A
 * push only queues an event. The next frame applies queued events in order and stops where another
 * would hide a phase, leaving the rest for later frames. The tests therefore alternate pushes with
 * Frame and query the state in between. A fake interface records the pointer events passed on to
 * it, and a last test covers key names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerInterface.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::InputEvent;
using engine::InputSystem;
using engine::Key;
using engine::PointerEvent;
using engine::TouchPhase;
using engine::Vec2;

/// Stands in for the interface: everything left of x = 100 is "interface"; records events.
class FakeInterface : public engine::EngineSystem, public engine::PointerInterface {
public:
    bool IsPointerOverInterface(Vec2 p) const override { return p.x < 100.0f; }
    void HandlePointerEvent(const PointerEvent& e) override {
        // Indexed by the numeric value of e.kind, so the order must match that enumeration.
        static const char* kNames[] = {"Down", "Move", "Up", "Cancel", "Scroll"};
        log.push_back(std::string(kNames[static_cast<int>(e.kind)]) + "@" +
                      std::to_string(static_cast<int>(e.position.x)));
    }
    std::vector<std::string> log;
};

class InputSystemTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.seed = 1}};
    // Initialised from engine, which therefore has to be declared first.
    InputSystem& input = engine.AddSystem<InputSystem>();
    void Frame() { engine.Step(1.0 / 60.0); }
};

TEST_F(InputSystemTest, TouchGoesThroughItsPhasesFrameByFrame) {
    input.PushEvent(InputEvent::Down({10, 20}, 0));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{10, 20}));
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());

    Frame();
    // Without a new event Began becomes Stationary, and the button-down signal is gone after its
    // one frame.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.GetMouseButtonDown());

    input.PushEvent(InputEvent::Move({15, 20}, 0));
    input.PushEvent(InputEvent::Move({25, 30}, 0));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // From (10, 20) through (15, 20) to (25, 30) makes (15, 10). The press position stays where
    // the touch began.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{15, 10})) << "moves of one frame add up";
    EXPECT_EQ(input.GetTouch(0).pressPosition, (Vec2{10, 20}));

    input.PushEvent(InputEvent::Up({25, 30}, 0));
    Frame();
    // An ended touch is still listed for one frame so that its last phase can be read; the frame
    // after that removes it.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());

    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST_F(InputSystemTest, EventsPushedTogetherAreSpreadSoNoPhaseIsLost) {
    // A script pushes a whole tap, a second tap and a key press at once.
    input.PushTap({50, 50}, 0);
    input.PushTap({60, 60}, 0);
    input.PushKeyPress(Key::Escape);

    std::vector<std::string> seen;
    // The six queued events take five frames, and the sixth shows that nothing is left. An Up
    // waits for the frame after its Down and holds back whatever is queued behind it, so Escape is
    // not seen until the fourth frame.
    for (int i = 0; i < 6; ++i) {
        Frame();
        std::string s;
        if (const auto* t = input.FindTouch(0))
            s += t->phase == TouchPhase::Began ? "B" : t->phase == TouchPhase::Ended ? "E" : "?";
        if (input.GetKeyDown(Key::Escape)) s += "K";
        if (input.GetKeyUp(Key::Escape)) s += "k";
        seen.push_back(s.empty() ? "-" : s);
    }
    // Began, Ended, Began, Ended (+ Escape down with nothing blocking it), Escape up.
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "E", "B", "EK", "k", "-"}));
    EXPECT_EQ(input.pendingEventCount(), 0u);
}

TEST_F(InputSystemTest, KeysAreDownOnlyInTheirFrameAndHeldUntilReleased) {
    input.PushEvent(InputEvent::KeyPressed(Key::Left));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_FALSE(input.GetKeyDown(Key::Right));

    input.PushEvent(InputEvent::KeyPressed(Key::Left));  // auto-repeat: no second press
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));

    input.PushEvent(InputEvent::KeyReleased(Key::Left));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Left));

    // Queues a press and a release, but the release waits for the following frame, so a single
    // Frame shows the press.
    input.PushKeyPress(engine::kBackKey);
    Frame();
    EXPECT_TRUE(input.backPressed());
}

TEST_F(InputSystemTest, SeveralFingersAndTheWheel) {
    // Presses by different fingers do not hold each other back, so both land in the same frame.
    input.PushEvent(InputEvent::Down({10, 10}, 0));
    input.PushEvent(InputEvent::Down({300, 400}, 1));
    input.PushEvent(InputEvent::Scroll(1.5f, {200, 200}));
    input.PushEvent(InputEvent::Scroll(-0.5f, {200, 200}));
    Frame();
    EXPECT_EQ(input.touchCount(), 2);
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(1)->position, (Vec2{300, 400}));
    // Scrolling within a frame adds up, 1.5 - 0.5 = 1.0, and starts again from zero in the next.
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 0.0f);
}

TEST_F(InputSystemTest, HoverMovesTheMouseWithoutATouch) {
    input.PushEvent(InputEvent::Move({123, 456}, 0));
    input.PushEvent(InputEvent::Up({1, 1}, 0));  // a release without a press is ignored
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    // Still the position of the Move: the ignored release at (1, 1) does not shift the mouse
    // either.
    EXPECT_EQ(input.mousePosition(), (Vec2{123, 456}));
    EXPECT_EQ(input.pendingEventCount(), 0u);
}

TEST_F(InputSystemTest, LosingFocusCancelsTouchesAndReleasesKeys) {
    input.PushEvent(InputEvent::Down({10, 10}, 0));
    input.PushEvent(InputEvent::KeyPressed(Key::Space));
    Frame();
    // No Up or KeyReleased is pushed, so the system has to end the touch and the key by itself.
    // The touch reads Canceled rather than Ended, which lets callers tell it from a real release.
    input.PushEvent(InputEvent::LoseFocus());
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputSystemTest, PointerEventsReachTheInterfaceInArrivalOrder) {
    EXPECT_FALSE(input.IsPointerOverUI(Vec2{10, 10})) << "no interface system: never over it";
    // Added after input has already answered a query, so the interface must be found even when it
    // joins late.
    auto& ui = engine.AddSystem<FakeInterface>();
    input.PushTap({50, 0}, 0);
    input.PushEvent(InputEvent::Scroll(1.0f, {70, 0}));
    // The first frame delivers Down; Up has to wait for the second, and Scroll, queued behind it,
    // comes after it.
    Frame();
    Frame();
    EXPECT_EQ(ui.log, (std::vector<std::string>{"Down@50", "Up@50", "Scroll@70"}));

    input.PushEvent(InputEvent::Down({40, 0}, 3));
    Frame();
    // The integer overload looks up a pointer by id: finger 3 is at x = 40, left of the fake's
    // edge at 100. The Vec2 overload tests a position directly, and 150 lies outside.
    EXPECT_TRUE(input.IsPointerOverUI(3));
    EXPECT_FALSE(input.IsPointerOverUI(Vec2{150, 0}));
    EXPECT_FALSE(input.IsPointerOverUI(7)) << "unknown pointer";
}

TEST(KeyNames, ParseAndPrint) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // The rows cover aliases, mixed case, and single letters and digits; unknown names must give
    // nullopt.
    const Case cases[] = {
        {"Escape", Key::Escape}, {"back", Key::Escape}, {"ESC", Key::Escape}, {"a", Key::A},
        {"Z", Key::Z},           {"7", Key::Num7},      {"Alpha3", Key::Num3}, {"Up", Key::Up},
        {"RightArrow", Key::Right}, {"enter", Key::Return}, {"F12", Key::F12},
        {"Keypad0", Key::Keypad0}, {"keypad9", Key::Keypad9},
        {"", std::nullopt},      {"Hyper", std::nullopt}, {"AA", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseKey(c.name), c.key) << c.name;
    // Needs the Key values to run from 0 to Count without gaps. A key whose printed name does not
    // parse back to itself fails here.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(engine::ParseKey(engine::KeyName(key)), key) << engine::KeyName(key);
    }
}

}  // namespace
