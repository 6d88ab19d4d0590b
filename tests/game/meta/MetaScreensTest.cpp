/*
 * Steps an engine with three registered scenes through the way into a night: the splash scene
 * gives way to the home scene after a while, and its play button then loads the game scene with
 * the level data filled in. The game scene's builder here just counts its calls, so the test sees
 * that a night was requested once without building one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/level/GameManager.h"
#include "game/level/LevelContent.h"
#include "game/meta/HomeScreen.h"
#include "game/meta/SplashScreen.h"
#include "game/ui/GameScene.h"

namespace game {
namespace {

TEST(MetaScreensTest, SplashMovesOnToHomeWhosePlayButtonStartsTheFirstNight) {
    engine::Engine eng{engine::EngineConfig{.seed = 1}};
    eng.AddSystem<engine::TweenSystem>();
    eng.RegisterScene(SplashScreen::kName, SplashScreen::kBuildIndex,
                      [](engine::Scene&) { SplashScreen::Build(); });
    eng.RegisterScene(HomeScreen::kName, HomeScreen::kBuildIndex,
                      [](engine::Scene&) { HomeScreen::Build(ROOMSIEGE_ASSETS_DIR); });
    int nightsBuilt = 0;
    eng.RegisterScene(GameScene::kName, GameScene::kBuildIndex,
                      [&](engine::Scene&) { ++nightsBuilt; });

    eng.LoadScene(SplashScreen::kName);
    // The change must fall between 1.4 s (70 steps) and 1.6 s (80 steps).
    eng.StepFrames(70, 0.02);  // 1.4 s
    EXPECT_EQ(eng.activeScene().name(), SplashScreen::kName);
    eng.StepFrames(10, 0.02);
    ASSERT_EQ(eng.activeScene().name(), HomeScreen::kName);

    // An empty level and index 4 differ from what is checked below, so leftovers cannot pass.
    GameManager::instance()->level = {};
    GameManager::indexLevel = 4;
    engine::GameObject* play = eng.Find("PlayBtn");
    ASSERT_NE(play, nullptr);
    play->GetComponent<engine::Button>()->onClick.Invoke();
    eng.Step(0.02);
    EXPECT_EQ(eng.activeScene().name(), GameScene::kName);
    EXPECT_EQ(nightsBuilt, 1);
    const auto content = GameScene::Content(ROOMSIEGE_ASSETS_DIR);
    ASSERT_TRUE(content && !content->levels.empty());
    EXPECT_EQ(GameManager::instance()->level.map, content->levels.front().map);
    EXPECT_EQ(GameManager::indexLevel, 0);
}

}  // namespace
}  // namespace game
