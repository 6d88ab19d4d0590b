/*
 * Covers two scene managers that share a name but not a namespace. One is made by the Splash scene
 * and goes with it; the other survives scene changes and keeps a history for going back. Both
 * update their scene names when a change is requested, while the engine switches frames later, so
 * the names are checked at once and the active scene after stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/scenes/CommonSceneManager.h"
#include "framework/scenes/SceneManager.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Splash", 0, [](engine::Scene&) {
            GameObject::Create("Splash").AddComponent<framework::SceneManager>();
        });
        engine.RegisterScene("Home", 1, nullptr);
        engine.RegisterScene("Game", 2, nullptr);
        engine.LoadScene("Splash");
    }
    Engine engine{EngineConfig{.seed = 1, .asyncLoadFrames = 3}};
};

TEST_F(SceneManagerTest, ServiceManagerLoadsInTheBackgroundAndGoesWithItsScene) {
    framework::SceneManager* manager = framework::SceneManager::INSTANCE();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->currentScene, "Splash");
    manager->ChangeScene("Home");
    EXPECT_TRUE(manager->isChangeScene);
    EXPECT_EQ(manager->oldScene, "Splash");
    EXPECT_EQ(manager->currentScene, "Home");
    // Loading takes three frames, so Splash is still active after two and Home is active after
    // four.
    engine.StepFrames(2, 0.02);
    EXPECT_EQ(engine.activeScene().name(), "Splash") << "still loading";
    engine.StepFrames(2, 0.02);
    EXPECT_EQ(engine.activeScene().name(), "Home");
    EXPECT_EQ(framework::SceneManager::INSTANCE(), nullptr) << "it belonged to the splash scene";
}

TEST_F(SceneManagerTest, OlderManagerKeepsItsHistoryAcrossScenes) {
    // No scene places this manager, so INSTANCE has to create it.
    auto* manager = framework::common::SceneManager::INSTANCE();
    ASSERT_NE(manager, nullptr);
    manager->BackScene();  // right after start the history holds only the splash
    EXPECT_EQ(manager->currentScene, "Splash");
    engine.StepFrames(5, 0.02);
    EXPECT_FALSE(manager->isChangeScene);

    manager->ChangeScene("Game");
    engine.StepFrames(5, 0.02);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(framework::common::SceneManager::INSTANCE(), manager) << "kept across scene changes";
    EXPECT_FALSE(manager->isChangeScene);

    manager->ReloadScene();
    // A reload adds no step to the history: the old scene stays Splash, and BackScene goes there
    // instead of to Game again.
    EXPECT_EQ(manager->oldScene, "Splash");
    engine.StepFrames(5, 0.02);
    manager->BackScene();
    EXPECT_EQ(manager->currentScene, "Splash");
    EXPECT_EQ(manager->oldScene, "Game");

    manager->ChangeScene("Nowhere");  // logged by the engine; nothing stays pending
    // Checked without stepping a frame, so a failed request must clear the flag within the call.
    EXPECT_FALSE(manager->isChangeScene);
}

}  // namespace
