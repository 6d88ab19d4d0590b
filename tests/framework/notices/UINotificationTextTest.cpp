/*
 * Checks the toast that shows short notices: it is created on the first push, reused by later
 * ones, faded in and out by tweens, and made again after a scene change. Each registered scene
 * builds a canvas with a name of its own, so the toast's path tells which scene it belongs to.
 * Time advances only through stepped frames, so alpha can be checked at chosen moments.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFactory.h"
#include "framework/notices/UINotificationText.h"
#include "framework/popups/UIPopupHelper.h"

namespace {

using engine::GameObject;
using engine::Handle;
using framework::UINotificationText;

constexpr double kFrame = 0.02;  // seconds

class NoticeTest : public ::testing::Test {
protected:
    // The tween system is added and the scenes are registered before the load, which runs the Home
    // callback and so creates the canvas.
    void SetUp() override {
        engine.AddSystem<engine::TweenSystem>();
        engine.RegisterScene("Home", 1,
                             [](engine::Scene&) { engine::UIFactory::CreateCanvas("Canvas"); });
        engine.RegisterScene("Game", 2,
                             [](engine::Scene&) { engine::UIFactory::CreateCanvas("GameCanvas"); });
        engine.LoadScene("Home");
    }
    float alpha(const UINotificationText& t) {
        return t.gameObject().GetComponent<engine::CanvasGroup>()->alpha();
    }

    engine::Engine engine{engine::EngineConfig{.seed = 1}};
};

TEST_F(NoticeTest, ASecondNoticeReplacesTheTextAndRestartsTheAnimation) {
    UINotificationText::Push("宝石不足");
    Handle<UINotificationText> toast = UINotificationText::current();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->gameObject().Path(), "Canvas/UINotificationText");
    engine.StepFrames(20, kFrame);  // 0.4 s: fully in
    EXPECT_FLOAT_EQ(alpha(*toast), 1.0f);

    UINotificationText::Push("票不足");
    EXPECT_EQ(UINotificationText::current(), toast.Get()) << "one toast, reused";
    EXPECT_EQ(toast->_txtMain->text(), "票不足");
    engine.Step(kFrame);
    // A single frame of 0.02 s after the push; had the animation gone on, alpha would still be
    // near 1.
    EXPECT_LT(alpha(*toast), 0.5f) << "the animation starts over";

    engine.StepFrames(100, kFrame);  // 2 s: faded out and hidden
    EXPECT_FALSE(toast->gameObject().activeSelf());
    EXPECT_FALSE(toast->isAnimating());
}

TEST_F(NoticeTest, TheToastDrawsAbovePopupsAndIsRemadeAfterASceneChange) {
    auto& canvas = *engine.Find("Canvas");
    GameObject::Create("SomePopup", &canvas);
    UINotificationText::Push("稍后再试");
    Handle<UINotificationText> first = UINotificationText::current();
    // Created after the toast and therefore above it, until the next push makes the toast the last
    // child again.
    GameObject::Create("LaterPopup", &canvas);
    UINotificationText::Push("稍后再试");
    EXPECT_EQ(first->transform().GetSiblingIndex(), canvas.transform().childCount() - 1)
        << "moved to the top again";

    engine.LoadScene("Game");
    EXPECT_FALSE(first) << "went with its scene";
    engine.time().SetTimeScale(0.0f);  // notices run on real time
    UINotificationText::Push("宝石和票不足");
    Handle<UINotificationText> second = UINotificationText::current();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->gameObject().Path(), "GameCanvas/UINotificationText");
    // The same 0.4 s as before completes the fade although scaled time stands still.
    engine.StepFrames(20, kFrame);
    EXPECT_FLOAT_EQ(alpha(*second), 1.0f);
}

}  // namespace
