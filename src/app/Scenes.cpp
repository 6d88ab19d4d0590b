#include "app/Scenes.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/UIFactory.h"
#include "game/level/GameManager.h"
#include "game/meta/HomeScreen.h"
#include "game/meta/ScreenKit.h"
#include "game/meta/SplashScreen.h"
#include "game/ui/GameScene.h"

namespace app {
namespace {

using engine::Color;
using engine::UIFactory;
using game::ScreenKit;

void BuildGame(engine::Scene&, bool cheats) {
    game::GameSceneOptions options;
    options.assetsRoot = ROOMSIEGE_ASSETS_DIR;
    options.cheats = cheats;
    options.panels = true;  // the player answers the repair offer in its panel
    options.repairOfferStandIn = false;
    const bool ready = game::GameScene::Build(options);
    auto& screen = ScreenKit::CreateScreen(game::GameScene::kName);
    const int night =
        game::GameManager::instance()->level.empty() ? 1 : game::GameManager::indexLevel + 1;
    // Small, at the very top: the HUD's timer sits just below it.
    UIFactory::CreateText(screen, "NightTxt",
                          ready ? "Night " + std::to_string(night) : "The night cannot start", 28,
                          {0, 612}, {400, 40});
    // Small, in the bottom-left corner: the player's room and the joystick take the lower screen.
    auto& back = UIFactory::CreateButton(screen, "BackBtn", "Home", {-292, -606}, {120, 56},
                                         Color::FromRgb(0x8C3B3B));
    ScreenKit::OnClick(back, [] { engine::Engine::Get().LoadScene(game::HomeScreen::kName); });
}

}  // namespace

void RegisterScenes(engine::Engine& engine, bool cheats) {
    engine.RegisterScene(game::SplashScreen::kName, game::SplashScreen::kBuildIndex,
                         [](engine::Scene&) { game::SplashScreen::Build(); });
    engine.RegisterScene(game::HomeScreen::kName, game::HomeScreen::kBuildIndex,
                         [](engine::Scene&) { game::HomeScreen::Build(ROOMSIEGE_ASSETS_DIR); });
    engine.RegisterScene(game::GameScene::kName, game::GameScene::kBuildIndex,
                         [cheats](engine::Scene& scene) { BuildGame(scene, cheats); });
}

}  // namespace app
