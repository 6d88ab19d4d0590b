/*
 * Drives scene changes through a transition that covers the screen while the next scene loads. The
 * fixture installs a factory whose template carries a SceneLoader and an animator;
 * SceneLoaderHelper makes one loader from it and uses it again for later loads. The state goes
 * from FadeIn to Loading, FadeOut and back to Idle, and a request counts only while the loader is
 * idle. Tests step 0.02 s frames to pin the moment of each change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "framework/scenes/BFactory.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/scenes/SceneLoaderHelper.h"
#include "framework/scenes/UIButtonLoadScene.h"
#include "framework/singletons/AssetSingleton.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using framework::SceneLoader;
using framework::SceneLoaderHelper;
using State = framework::SceneLoader::State;

constexpr double kFrame = 0.02;  // seconds

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<engine::TweenSystem>();
        engine.RegisterScene("Home", 1, nullptr);
        engine.RegisterScene("Game", 2, nullptr);
        engine.LoadScene("Home");

        auto factory = std::make_unique<framework::BFactory>();  // default timings
        factory->_sceneTransitionPrefab =
            framework::Prefab("SceneTransition", [](GameObject* parent) -> GameObject& {
                auto& root = GameObject::Create("SceneTransition", parent);
                root.AddComponent<SceneLoader>();
                auto& art =
                    GameObject::Create("Art", &root).AddComponent<framework::ClipAnimator>();
                // Neither clip is as long as the 0.2 s its fade is given, so both playback speeds
                // must differ from 1.
                art.AddClip({"FadeIn", 0.5f, nullptr});
                art.AddClip({"FadeOut", 0.1f, nullptr});
                return root;
            });
        // The factory is kept outside the fixture and stays in place until another is set, so each
        // test installs a fresh one. Ownership moves with the call.
        framework::AssetSingleton<framework::BFactory>::SetInstance(std::move(factory));
    }

    // Three frames of loading take 0.06 s, well under the 0.3 s before activation, so the hold
    // decides when the scene switches.
    Engine engine{EngineConfig{.seed = 1, .asyncLoadFrames = 3}};
};

TEST_F(SceneLoaderTest, DefaultTimingsActivateAfterPointThreeAndHidePointTwoAfterTheLoad) {
    engine.time().SetTimeScale(0.0f);  // the transition runs on real time, paused game or not
    SceneLoaderHelper::Load(2);
    SceneLoader* loader = SceneLoaderHelper::instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->state(), State::FadeIn);
    // Speed is clip length over fade time: 0.5 / 0.2 = 2.5 and 0.1 / 0.2 = 0.5, so both clips fill
    // exactly 0.2 s.
    EXPECT_FLOAT_EQ(loader->fadeInAnimSpeed(), 0.5f / 0.2f);
    EXPECT_FLOAT_EQ(loader->fadeOutAnimSpeed(), 0.1f / 0.2f);

    engine.StepFrames(14, kFrame);  // 0.28 s: the scene is prepared but held back
    EXPECT_EQ(engine.activeScene().name(), "Home");
    EXPECT_EQ(loader->state(), State::FadeIn);
    EXPECT_TRUE(loader->gameObject().activeSelf()) << "kept visible from its first frame on";

    engine.Step(kFrame);  // 0.30 s: activation allowed, the scene switches at the end of the frame
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(loader->state(), State::Loading);

    engine.Step(kFrame);  // the loading state sees the load done
    EXPECT_EQ(loader->state(), State::FadeOut);
    // Nine frames are 0.18 s, so the loader is still visible; the tenth completes the fade-out.
    engine.StepFrames(9, kFrame);
    EXPECT_TRUE(loader->gameObject().activeSelf());
    engine.Step(kFrame);  // 0.2 s of fade-out
    EXPECT_EQ(loader->state(), State::Idle);
    EXPECT_FALSE(loader->gameObject().activeSelf());
    EXPECT_EQ(SceneLoaderHelper::instance(), loader) << "the loader lives on across scenes";
}

TEST_F(SceneLoaderTest, LoadsDuringATransitionAreIgnored) {
    SceneLoaderHelper::Load(2);
    SceneLoaderHelper::Load(1);  // same frame
    SceneLoader* loader = SceneLoaderHelper::instance();
    EXPECT_EQ(loader->sceneIndex(), 2);
    // Fifteen frames reach the switch and one more lets the loader notice it, which lands in the
    // fade-out.
    engine.StepFrames(16, kFrame);
    EXPECT_EQ(loader->state(), State::FadeOut);
    SceneLoaderHelper::Load(1);  // during the fade-out
    // The fade-out needs at most ten more frames. Had the request been queued instead of dropped,
    // a new transition would be running now.
    engine.StepFrames(12, kFrame);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(loader->state(), State::Idle);

    SceneLoaderHelper::Reload();  // idle again: a new transition, to the active scene
    EXPECT_EQ(loader->state(), State::FadeIn);
    EXPECT_EQ(loader->sceneIndex(), 2);
    EXPECT_TRUE(loader->gameObject().activeSelf());
}

TEST_F(SceneLoaderTest, AnUnknownSceneStillEndsTheTransition) {
    SceneLoaderHelper::Load(7);
    // The run of 0.6 s is longer than a normal transition of about 0.52 s: 0.3 s until activation,
    // one frame of Loading and 0.2 s of fade-out. The loader must not wait for a scene that never
    // arrives.
    engine.StepFrames(30, kFrame);
    EXPECT_EQ(SceneLoaderHelper::instance()->state(), State::Idle);
    EXPECT_EQ(engine.activeScene().name(), "Home");
}

TEST_F(SceneLoaderTest, ButtonsLoadAndReloadThroughTheTransition) {
    auto& load = GameObject::Create("BtnGame");
    // Added before the component that listens to it, so the click works without a frame in
    // between.
    load.AddComponent<engine::Button>();
    load.AddComponent<framework::UIButtonLoadScene>()._sceneIndex = 2;
    load.GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_NE(SceneLoaderHelper::instance(), nullptr);
    EXPECT_EQ(SceneLoaderHelper::instance()->state(), State::FadeIn);
    engine.StepFrames(30, kFrame);
    EXPECT_EQ(engine.activeScene().name(), "Game");

    auto& reload = GameObject::Create("BtnReload");
    reload.AddComponent<framework::UIButtonReloadScene>();  // finds the button added after it
    reload.AddComponent<engine::Button>();
    // The Button came second here, so a frame has to run before the click for the component to
    // find it.
    engine.Step(kFrame);
    reload.GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(SceneLoaderHelper::instance()->state(), State::FadeIn);
    EXPECT_EQ(SceneLoaderHelper::instance()->sceneIndex(), 2);
}

TEST(SceneLoaderHelperTest, WithoutATemplateNothingHappens) {
    Engine engine{EngineConfig{.seed = 1}};
    engine.RegisterScene("Game", 2, nullptr);
    // Takes the place of a factory left by an earlier test, whose template would let the load go
    // ahead. This one has no template, so no loader can be made and scene 2 stays unloaded
    // although it is registered.
    framework::AssetSingleton<framework::BFactory>::SetInstance(
        std::make_unique<framework::BFactory>());
    SceneLoaderHelper::Load(2);
    engine.StepFrames(30, kFrame);
    EXPECT_EQ(SceneLoaderHelper::instance(), nullptr);
    EXPECT_NE(engine.activeScene().name(), "Game");
}

}  // namespace
