#pragma once

// The Game scene built by GameScene around the small hand-built night of the level tests.

#include "game/level/LevelFixture.h"
#include "game/ui/CameraManager.h"
#include "game/ui/GameScene.h"
#include "game/ui/UIGameplay.h"

namespace game::test {

class UiFixture : public LevelFixture {
protected:
    UiFixture() { SetTutorialDone(true); }

    /// Builds the scene on `content` (night `night` chosen when >= 0) and runs its first frame.
    Gameplay& BuildScene(LevelContent content, int night = 0, GameSceneOptions options = {}) {
        contentPtr = std::make_shared<const LevelContent>(std::move(content));
        if (night >= 0)
            GameManager::instance()->level = contentPtr->levels.at(static_cast<size_t>(night));
        options.assetsRoot = ROOMSIEGE_ASSETS_DIR;
        EXPECT_TRUE(GameScene::Build(contentPtr, options));
        gameplay = Gameplay::Current();
        EXPECT_NE(gameplay, nullptr);
        Step(kFrame);
        return *gameplay;
    }

    /// Steps frame by frame until the controller reaches `state` or `limit` seconds pass;
    /// returns the seconds stepped.
    double StepUntil(GameState state, double limit) {
        double t = 0.0;
        while (gameplay->state != state && t < limit) {
            engine.Step(kFrame);
            t += kFrame;
        }
        return t;
    }

    UIGameplay& hud() { return *UIGameplay::instance(); }
    CameraManager& camera() { return *CameraManager::instance(); }
};

}  // namespace game::test
