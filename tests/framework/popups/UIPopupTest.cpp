/*
 * Exercises popups through their whole life: created from a template, opened, stacked, closed and
 * destroyed. Opening and closing take 0.2 s here unless a Look overrides them, so tests run frames
 * for that long before expecting a popup to be settled or gone. Popups share one static stack
 * whose count must follow creations and removals. The recurring rule is that only the top popup
 * takes input, and that it is handed back when the one above goes.
 */
#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/popups/PopupFixture.h"

namespace {

using engine::Handle;
using framework::UIPopupBehaviour;
using framework::UIPopupHelper;
using popuptest::Look;
using popuptest::PopupTemplate;
using PopupTest = popuptest::PopupTest;

// Both conditions are needed: the behaviour must be enabled and its canvas group must accept
// interaction.
bool TakesInput(const UIPopupBehaviour& p) {
    return p.enabled() && p.canvasGroup()->interactable();
}

TEST_F(PopupTest, APopupOverAnotherDisablesItUntilItIsGone) {
    Handle<UIPopupBehaviour> lower = UIPopupHelper::Create(PopupTemplate("Lower"));
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->gameObject().Path(), "Canvas/Lower");
    Run(0.2);
    Handle<UIPopupBehaviour> upper = UIPopupHelper::Create(PopupTemplate("Upper"));
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 2);
    // Checked without running a frame: creating the upper popup disables the lower one at once.
    EXPECT_FALSE(TakesInput(*lower));
    EXPECT_TRUE(TakesInput(*upper)) << "input is on while it opens";
    EXPECT_EQ(upper->transform().GetSiblingIndex(), 1) << "drawn on top";

    Run(0.2);
    upper->Close();
    // Input goes off as soon as closing starts, while the popup is still on screen.
    EXPECT_FALSE(TakesInput(*upper));
    Run(0.2);
    // A handle tests false once its object has been destroyed, which is how these tests see that a
    // popup is gone.
    EXPECT_FALSE(upper);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 1);
    EXPECT_TRUE(TakesInput(*lower));
}

TEST_F(PopupTest, BackKeyClosesOnlyTheTopPopupAndOnlyWhenAllowed) {
    Handle<UIPopupBehaviour> lower = UIPopupHelper::Create(PopupTemplate("Lower"));
    Handle<UIPopupBehaviour> upper = UIPopupHelper::Create(PopupTemplate("Upper"));
    Run(0.3);
    input().PushKeyPress(engine::kBackKey);
    Run(0.3);
    EXPECT_FALSE(upper);
    ASSERT_TRUE(lower);
    // One key press must not carry on down the stack once the top popup has closed.
    EXPECT_FALSE(lower->isClosing());

    lower->SetAllowClose(false);
    input().PushKeyPress(engine::kBackKey);
    Run(0.3);
    ASSERT_TRUE(lower);
    lower->Close();  // the user may not close it...
    // SetAllowClose(false) blocks Close as well as the back key; ForceClose ignores it.
    EXPECT_FALSE(lower->isClosing());
    lower->ForceClose();  // ...the game may
    Run(0.3);
    EXPECT_FALSE(lower);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
}

TEST_F(PopupTest, ScaleTransitionGrowsWithOvershootAndShrinksInTheCloseTime) {
    engine.time().SetTimeScale(0.0f);  // popups run on real time
    Handle<UIPopupBehaviour> popup =
        UIPopupHelper::Create(PopupTemplate("Scaled", Look{.scale = true}));
    auto scale = [&] { return popup->transform().localScale().x; };
    // The starting scale is applied on creation, before the first frame, so the popup never
    // flashes at full size.
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    int shows = 0;
    popup->onShow().AddListener([&] { ++shows; });

    float peak = 0.0f;
    // Nine frames stop one short of the 0.2 s opening, so the peak is caught while the popup is
    // still animating.
    for (int i = 0; i < 9; ++i) {
        engine.Step(popuptest::kFrame);
        peak = std::max(peak, scale());
    }
    EXPECT_GT(peak, 1.0f) << "out-back overshoots";
    EXPECT_EQ(shows, 0);
    popup->Close();  // ignored: still opening
    EXPECT_FALSE(popup->isClosing());
    engine.Step(popuptest::kFrame);  // 0.2 s
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // onShow fires when the opening ends, not when it starts.
    EXPECT_EQ(shows, 1);

    int closes = 0, closed = 0;
    popup->onClose().AddListener([&] { ++closes; });
    popup->onClosed().AddListener([&] { ++closed; });
    popup->Close();
    // onClose is raised inside Close itself, whereas onClosed is checked once the popup is gone.
    EXPECT_EQ(closes, 1);
    Run(0.1);
    EXPECT_TRUE(popup);
    EXPECT_LT(scale(), 1.1f);
    Run(0.1);
    EXPECT_FALSE(popup) << "gone 0.2 s after closing";
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupTest, DurationsOfZeroShowAndHideAtOnce) {
    Handle<UIPopupBehaviour> instant =
        UIPopupHelper::Create(PopupTemplate("Instant", Look{.open = 0.0f}));
    EXPECT_FALSE(instant->isAnimating()) << "shown at once";
    Run(0.1);
    instant->Close();
    EXPECT_TRUE(instant->isAnimating()) << "the blank span plays back for the close time";
    Run(0.2);
    EXPECT_FALSE(instant);

    Handle<UIPopupBehaviour> snap =
        UIPopupHelper::Create(PopupTemplate("Snap", Look{.close = 0.0f}));
    Run(0.2);
    snap->Close();
    // Destruction is marked at once, but the handle is only expected to be empty after the next
    // step.
    EXPECT_TRUE(snap->gameObject().isDestroying()) << "disappears the moment it is closed";
    engine.Step(popuptest::kFrame);
    EXPECT_FALSE(snap);
}

TEST_F(PopupTest, ClosingALowerPopupTakesOnlyItsOwnEntry) {
    Handle<UIPopupBehaviour> a = UIPopupHelper::Create(PopupTemplate("A"));
    Handle<UIPopupBehaviour> b = UIPopupHelper::Create(PopupTemplate("B"));
    Run(0.2);
    // Forced closed while B lies above it. Removal has to take A's own entry; taking the top one
    // would drop B and its input.
    a->ForceClose();
    Run(0.2);
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 1);
    EXPECT_TRUE(TakesInput(*b)) << "the top popup keeps its input";
    b->Close();
    Run(0.2);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
}

TEST_F(PopupTest, APopupOpenedWhileAnotherClosesStaysTheOnlyOneTakingInput) {
    // A closes, B opens during A's closing animation, then A is destroyed.
    Handle<UIPopupBehaviour> a = UIPopupHelper::Create(PopupTemplate("A"));
    Run(0.2);
    a->Close();
    Run(0.1);
    // A is halfway through its 0.2 s closing, so both exist when B opens. A's later destruction
    // must neither remove B's entry nor turn its input off.
    Handle<UIPopupBehaviour> b = UIPopupHelper::Create(PopupTemplate("B"));
    Run(0.2);
    ASSERT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 1);
    EXPECT_TRUE(TakesInput(*b));

    // A third popup disables B, and one back press closes only the third.
    Handle<UIPopupBehaviour> c = UIPopupHelper::Create(PopupTemplate("C"));
    EXPECT_FALSE(TakesInput(*b));
    Run(0.2);
    input().PushKeyPress(engine::kBackKey);
    Run(0.3);
    EXPECT_FALSE(c);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isClosing());
    EXPECT_TRUE(TakesInput(*b));
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 1);
}

TEST_F(PopupTest, BackgroundSitsBehindAndClosesOnTapWhenAllowed) {
    Handle<UIPopupBehaviour> popup =
        UIPopupHelper::Create(PopupTemplate("Dimmed", Look{.background = true}));
    auto* transition = popup->gameObject().GetComponent<framework::UIPopupTransitionBackground>();
    Handle<engine::GameObject> bg = transition->background();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name(), "BG");
    // The background is the sibling directly before the popup, so it draws just beneath it.
    EXPECT_EQ(bg->transform().GetSiblingIndex() + 1, popup->transform().GetSiblingIndex());
    EXPECT_FLOAT_EQ(bg->GetComponent<engine::Image>()->color().a, 0.0f);
    Run(0.1);
    EXPECT_FLOAT_EQ(bg->GetComponent<engine::Image>()->color().a, 0.6f)
        << "faded in over half the open time";
    Run(0.1);

    popup->SetAllowClose(false);
    // Invoking onClick directly tests the button's reaction without sending a pointer event.
    bg->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(popup->isClosing());
    popup->SetAllowClose(true);
    bg->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(popup->isClosing());
    Run(0.3);
    EXPECT_FALSE(popup);
    // The background is a sibling, not a child, so its removal along with the popup is checked
    // separately.
    EXPECT_FALSE(bg);
}

TEST_F(PopupTest, ScenePopupsGoWithTheirSceneAndTheStackEmpties) {
    UIPopupHelper::Create(PopupTemplate("One"));
    UIPopupHelper::Create(PopupTemplate("Two"));
    engine.LoadScene("Home");
    // Read straight after the load, with no frames in between: stale entries in the static count
    // would carry over into the new scene.
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
    Handle<UIPopupBehaviour> fresh = UIPopupHelper::Create(PopupTemplate("Three"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->gameObject().Path(), "Canvas/Three") << "under the new scene's canvas";
}

}  // namespace
