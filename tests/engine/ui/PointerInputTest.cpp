/*
 * Drives the interface with synthetic pointer events and checks which buttons react. Events are
 * pushed into the input system, a few frames are stepped so that they are handled, and listeners
 * on the buttons append names to a shared log that the tests compare in order. The cases cover
 * what makes a click, which of several overlapping elements receives it, and how flags on buttons,
 * groups and images change that. Coordinates are in a 720x1280 screen, so the centre is (360,
 * 640).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {

using engine::Button;
using engine::Color;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::InputEvent;
using engine::InputSystem;
using engine::UIFactory;
using engine::UISystem;
using engine::Vec2;

/// A headless engine (no renderer) with input and the interface; one canvas with a button
/// "Play" of 200x100 at the screen centre.
class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() {
        canvas = &UIFactory::CreateCanvas("Canvas");
        play = &UIFactory::CreateButton(*canvas, "Play", "开始", {0, 0}, {200, 100}, Color::White());
        Watch(*play);
    }
    // Logs presses and clicks of a button under its object's name. The name is copied into the
    // listeners, so they don't refer back to the object when they run.
    void Watch(GameObject& obj) {
        auto* button = obj.GetComponent<Button>();
        const std::string name = obj.name();
        button->onClick.AddListener([this, name] { log.push_back(name + ".click"); });
        button->onPointerDown.AddListener([this, name] { log.push_back(name + ".down"); });
    }
    void Frames(int n = 3) { engine.StepFrames(n, 1.0 / 60.0); }
    // Queues a press and release at one point, then steps frames so that both are handled before
    // the caller looks at the log.
    void Tap(Vec2 p) {
        input.PushTap(p);
        Frames();
    }
    // Throws when the object isn't on screen, because the optional is then empty. Tests with
    // hidden objects use fixed points instead.
    Vec2 CentreOf(const GameObject& obj) { return UISystem::ScreenCenterOf(obj).value(); }

    // Members are initialised in this order, so the engine must come before the two systems taken
    // from it. The constructor body builds the canvas after all of them exist.
    Engine engine{EngineConfig{.seed = 1}};
    InputSystem& input = engine.AddSystem<InputSystem>();
    UISystem& ui = engine.AddSystem<UISystem>();
    GameObject* canvas = nullptr;
    GameObject* play = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PointerInputTest, PressAndReleaseInsideIsAClick) {
    Tap(CentreOf(*play));
    EXPECT_EQ(log, (Log{"Play.down", "Play.click"}));

    log.clear();
    // The button covers x 260 to 460 and y 590 to 690, so (459, 591) is one pixel inside two of
    // its edges.
    Tap({360 + 99, 640 - 49});  // inside, near the corner; the label's text is not a target
    EXPECT_EQ(log, (Log{"Play.down", "Play.click"}));
}

TEST_F(PointerInputTest, ReleaseOutsideIsNoClick) {
    input.PushEvent(InputEvent::Down({360, 640}));
    // y 900 is well above the button's upper edge at 690. The press has been logged by then, but a
    // click needs the release on the button as well.
    input.PushEvent(InputEvent::Move({360, 900}));
    input.PushEvent(InputEvent::Up({360, 900}));
    Frames();
    EXPECT_EQ(log, (Log{"Play.down"}));

    log.clear();
    input.PushEvent(InputEvent::Down({360, 900}));  // press outside, slide in, release inside
    input.PushEvent(InputEvent::Move({360, 640}));
    input.PushEvent(InputEvent::Up({360, 640}));
    Frames();
    EXPECT_TRUE(log.empty());

    log.clear();
    input.PushEvent(InputEvent::Down({360, 640}));  // wander out and back in: still a click
    input.PushEvent(InputEvent::Move({360, 900}));
    input.PushEvent(InputEvent::Move({365, 645}));
    input.PushEvent(InputEvent::Up({365, 645}));
    Frames();
    EXPECT_EQ(log, (Log{"Play.down", "Play.click"}));
}

TEST_F(PointerInputTest, ALaterSiblingCoveringTheButtonTakesTheClick) {
    // Shifted 50 to the right, the cover spans x 310 to 510 while Play spans 260 to 460. So x 300
    // hits Play alone and x 400 lies in both.
    auto& cover = UIFactory::CreateButton(*canvas, "Cover", "", {50, 0}, {200, 100}, Color::White());
    Watch(cover);
    Tap({300, 640});  // only Play is under this point
    Tap({400, 640});  // both: the later sibling is on top
    EXPECT_EQ(log, (Log{"Play.down", "Play.click", "Cover.down", "Cover.click"}));
    EXPECT_TRUE(input.IsPointerOverUI(Vec2{400, 640}));

    log.clear();
    cover.transform().SetAsLastSibling();
    // The order of these two calls matters: whichever object is moved last ends up on top.
    play->transform().SetAsLastSibling();  // now Play is drawn last and takes it
    Tap({400, 640});
    EXPECT_EQ(log, (Log{"Play.down", "Play.click"}));
}

TEST_F(PointerInputTest, AnImageOnTopBlocksUnlessItIsNotARaycastTarget) {
    auto& veil = UIFactory::CreateImage(*canvas, "Veil", {0, 0}, {720, 1280}, Color::Clear());
    Tap({360, 640});
    EXPECT_TRUE(log.empty()) << "a transparent full-screen image still catches the press";

    // The raycast flag decides whether an image catches the pointer; its alpha has no part in it.
    veil.GetComponent<engine::Image>()->SetRaycastTarget(false);
    Tap({360, 640});
    EXPECT_EQ(log, (Log{"Play.down", "Play.click"}));
}

TEST_F(PointerInputTest, NonInteractableButtonGetsNoClickAndSwallowsThePress) {
    auto& below = UIFactory::CreateButton(*canvas, "Below", "", {0, 0}, {400, 400}, Color::White());
    below.transform().SetSiblingIndex(0);  // drawn under Play
    Watch(below);
    // Below lies under the same point and is interactable, yet the log stays empty: a disabled
    // button still absorbs the press and doesn't pass it on.
    play->GetComponent<Button>()->SetInteractable(false);
    Tap({360, 640});
    EXPECT_TRUE(log.empty());

    play->GetComponent<Button>()->SetInteractable(true);
    input.PushEvent(InputEvent::Down({360, 640}));
    // The press must be handled while the button is still interactable. Without this step both
    // events would be processed after the change and the down entry would be missing.
    Frames(1);
    play->GetComponent<Button>()->SetInteractable(false);  // disabled while held
    input.PushEvent(InputEvent::Up({360, 640}));
    Frames();
    // Interactability counts at release too, so a button disabled while held gives no click.
    EXPECT_EQ(log, (Log{"Play.down"}));
}

TEST_F(PointerInputTest, CanvasGroupsGateInput) {
    auto& group = play->AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    Tap({360, 640});
    EXPECT_TRUE(log.empty()) << "not interactable through the group";
    // The button's own flag was never changed; the query also takes the group into account.
    EXPECT_FALSE(play->GetComponent<Button>()->IsInteractable());

    // A panel over the button that does not block raycasts lets the click through.
    group.SetInteractable(true);
    auto& overlay = UIFactory::CreateImage(*canvas, "Overlay", {0, 0}, {720, 1280}, Color{0, 0, 0, 0.5f});
    auto& overlayGroup = overlay.AddComponent<engine::CanvasGroup>();
    Tap({360, 640});
    EXPECT_TRUE(log.empty()) << "the overlay blocks";
    overlayGroup.SetBlocksRaycasts(false);
    Tap({360, 640});
    EXPECT_EQ(log, (Log{"Play.down", "Play.click"}));
    // (20, 20) lies under the overlay alone, far from the button, so this shows that the overlay
    // itself is ignored.
    EXPECT_FALSE(input.IsPointerOverUI(Vec2{20, 20})) << "the overlay no longer counts";
}

TEST_F(PointerInputTest, InactiveOrDisabledButtonsAreIgnored) {
    play->SetActive(false);
    Tap({360, 640});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(input.IsPointerOverUI(Vec2{360, 640}));
    EXPECT_FALSE(UISystem::ScreenCenterOf(*play).has_value());

    play->SetActive(true);
    // Disables the button component alone. Its image remains a hit target, so the pointer is over
    // the interface although nothing is logged.
    play->GetComponent<Button>()->SetEnabled(false);
    Tap({360, 640});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(input.IsPointerOverUI(Vec2{360, 640})) << "its image is still there";

    canvas->SetActive(false);
    // Asked without stepping a frame, so the answer must reflect the current state of the objects.
    // Hiding the canvas hides the button inside it.
    EXPECT_FALSE(input.IsPointerOverUI(Vec2{360, 640}));
}

TEST_F(PointerInputTest, LaterCanvasesAreOnTop) {
    auto& popup = UIFactory::CreateCanvas("Popup", 10);
    auto& ok = UIFactory::CreateButton(popup, "Ok", "OK", {0, 0}, {100, 100}, Color::White());
    Watch(ok);
    // Puts the popup first among the siblings, so its higher sorting order is the reason it stays
    // on top. Once the order drops to -1, the same tap reaches Play.
    popup.transform().SetSiblingIndex(0);
    Tap({360, 640});
    EXPECT_EQ(log, (Log{"Ok.down", "Ok.click"}));
    log.clear();
    popup.GetComponent<engine::Canvas>()->SetSortingOrder(-1);
    Tap({360, 640});
    EXPECT_EQ(log, (Log{"Play.down", "Play.click"}));
}

TEST_F(PointerInputTest, ClickCanChangeTheSceneSafely) {
    engine.RegisterScene("Other", 1, [](engine::Scene&) {});
    // Destroys the button and requests another scene from within that button's own click event.
    // The logging listener was added first, in the fixture. After this tap the play pointer must
    // not be used again.
    play->GetComponent<Button>()->onClick.AddListener([this] {
        GameObject::Destroy(play);
        engine.LoadScene("Other");
    });
    Tap({360, 640});
    EXPECT_EQ(engine.activeScene().name(), "Other");
    Tap({360, 640});  // nothing there any more
    EXPECT_EQ(log, (Log{"Play.down", "Play.click"}));
}

TEST_F(PointerInputTest, TwoFingersPressTwoButtons) {
    auto& left = UIFactory::CreateButton(*canvas, "Left", "", {-250, 0}, {100, 100}, Color::White());
    Watch(left);
    // The last argument is the pointer id. Left is centred at 360 - 250 = 110. The fingers go down
    // as 1, 0 and come up as 0, 1, so each press has to be remembered per pointer for both clicks
    // to arrive.
    input.PushEvent(InputEvent::Down({110, 640}, 1));
    input.PushEvent(InputEvent::Down({360, 640}, 0));
    Frames(1);
    input.PushEvent(InputEvent::Up({360, 640}, 0));
    input.PushEvent(InputEvent::Up({110, 640}, 1));
    Frames();
    EXPECT_EQ(log, (Log{"Left.down", "Play.down", "Play.click", "Left.click"}));
}

TEST_F(PointerInputTest, ButtonsAndTextsShowInTheDump) {
    const auto dump = engine.Dump();
    EXPECT_EQ(dump["objects"]["Canvas/Play"]["Button"]["interactable"], true);
    // Objects are keyed by their path, then by component name. The label is a child object that
    // holds the text given to CreateButton.
    EXPECT_EQ(dump["objects"]["Canvas/Play/Label"]["Text"]["text"], "开始");
}

}  // namespace
