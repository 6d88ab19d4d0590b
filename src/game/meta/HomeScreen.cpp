/*
 * Builds the start scene and links its play button to the level scene. Build places the camera,
 * backdrop and widgets; a click runs ChooseFirstNight, which stores the night in GameManager, and
 * then loads GameScene.
 */
#include "game/meta/HomeScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/UIFactory.h"
#include "game/level/GameManager.h"
#include "game/level/LevelContent.h"
#include "game/meta/ScreenKit.h"
#include "game/ui/GameScene.h"

namespace game {

using engine::Color;
using engine::UIFactory;

void HomeScreen::Build(const std::filesystem::path& assetsRoot) {
    ScreenKit::CreateCamera(Color::FromRgb(0x1A2238));
    ScreenKit::CreateShape("Building", engine::ShapeKind::RoundedRectangle, {0, -1}, {7, 9},
                           Color::FromRgb(0x394867));
    auto& screen = ScreenKit::CreateScreen(kName);
    UIFactory::CreateText(screen, "Title", "Room Siege", 64, {0, 400}, {640, 100},
                          Color::FromRgb(0xFFD36E));
    auto& play = UIFactory::CreateButton(screen, "PlayBtn", "Play", {0, -300}, {320, 110},
                                         Color::FromRgb(0x3FA34D));
    // The path is captured by value because the click comes after Build has returned and its
    // reference parameter may be gone.
    ScreenKit::OnClick(play, [assetsRoot] {
        ChooseFirstNight(assetsRoot);
        engine::Engine::Get().LoadScene(GameScene::kName);
    });
}

bool HomeScreen::ChooseFirstNight(const std::filesystem::path& assetsRoot) {
    const auto content = GameScene::Content(assetsRoot);
    // Missing content or an empty level list leaves GameManager untouched, and front() is never
    // called on an empty list.
    if (!content || content->levels.empty()) return false;
    GameManager::instance()->level = content->levels.front();
    GameManager::indexLevel = 0;
    return true;
}

}  // namespace game
