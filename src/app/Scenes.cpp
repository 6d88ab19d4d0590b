/*
 * Builds the three scenes in code and links them: the splash moves on to Home after 1.5 seconds,
 * Home's Play button picks a night and loads Game, and Game has a button back to Home. Each
 * builder makes a screen under a canvas and labels it for state dumps. The chosen night travels
 * from Home to Game through GameManager, not through the scene call.
 */
#include "app/Scenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "game/level/GameManager.h"
#include "game/level/LevelContent.h"
#include "game/ui/GameScene.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UIFactory;
using engine::Vec2;

/// Names the scene in state dumps, so scripted runs can tell where they are.
class SceneMarker : public engine::Component {
public:
    explicit SceneMarker(std::string scene) : scene_(std::move(scene)) {}
    bool Inspect(nlohmann::json& out) const override {
        out["scene"] = scene_;
        return true;
    }

private:
    std::string scene_;
};

// The size of 8 makes the view 16 units high, or 9 by 16 on a 720x1280 screen, and the shapes are
// placed to fit that.
void CreateCamera(Color background) {
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>(8.0f).SetBackgroundColor(background);
}

void CreateShape(const char* name, engine::ShapeKind kind, Vec2 position, Vec2 size, Color color) {
    auto& shape = GameObject::Create(name);
    shape.transform().SetLocalPosition({position});
    auto& renderer = shape.AddComponent<engine::ShapeRenderer>(kind, size);
    renderer.SetColor(color);
}

// Every canvas has the same name and the screen sits below it, which gives paths such as
// "Canvas/Home/PlayBtn". Scripts click by these paths, so renaming an element breaks the scripts
// that use it.
GameObject& CreateScreen(const char* name) {
    auto& canvas = UIFactory::CreateCanvas("Canvas");
    auto& screen = UIFactory::CreateStretched(canvas, name);
    screen.AddComponent<SceneMarker>(name);
    return screen;
}

// The object must carry a Button, as those from UIFactory::CreateButton do; the component is used
// without a null test.
void OnClick(GameObject& button, std::function<void()> action) {
    button.GetComponent<engine::Button>()->onClick.AddListener(std::move(action));
}

void BuildSplash(engine::Scene&) {
    CreateCamera(Color::FromRgb(0x0B0D14));
    CreateShape("Moon", engine::ShapeKind::Circle, {2.5f, 4.5f}, {2.0f, 2.0f}, Color::FromRgb(0xF2E6B6));
    auto& screen = CreateScreen("Splash");
    UIFactory::CreateText(screen, "Title", "Room Siege", 72, {0, 120}, {640, 120},
                          Color::FromRgb(0xFFD36E));
    UIFactory::CreateText(screen, "Subtitle", "夜幕降临", 40, {0, 20}, {640, 60});
    // The callback captures nothing and looks the engine up when it fires, so it does not depend
    // on objects of this scene.
    engine::Tween::DelayedCall(1.5f, [] { engine::Engine::Get().LoadScene("Home"); });
}

/// Chooses night 1 on the way into the level (the level map comes later).
void ChooseFirstNight() {
    const auto content = game::GameScene::Content(ROOMSIEGE_ASSETS_DIR);
    // With no readable content or no levels the manager is left as it was, and Play still loads
    // the Game scene.
    if (!content || content->levels.empty()) return;
    // The level and its index must be set together, since the night label in BuildGame tests one
    // and counts from the other.
    game::GameManager::instance()->level = content->levels.front();
    game::GameManager::indexLevel = 0;
}

void BuildHome(engine::Scene&) {
    CreateCamera(Color::FromRgb(0x1A2238));
    CreateShape("Building", engine::ShapeKind::RoundedRectangle, {0, -1}, {7, 9}, Color::FromRgb(0x394867));
    auto& screen = CreateScreen("Home");
    UIFactory::CreateText(screen, "Title", "Room Siege", 64, {0, 400}, {640, 100},
                          Color::FromRgb(0xFFD36E));
    auto& play = UIFactory::CreateButton(screen, "PlayBtn", "Play", {0, -300}, {320, 110},
                                         Color::FromRgb(0x3FA34D));
    OnClick(play, [] {
        // The night has to be chosen before the load, because BuildGame reads the choice while it
        // builds.
        ChooseFirstNight();
        engine::Engine::Get().LoadScene("Game");
    });
}

void BuildGame(engine::Scene&, bool cheats) {
    game::GameSceneOptions options;
    options.assetsRoot = ROOMSIEGE_ASSETS_DIR;
    options.cheats = cheats;
    options.panels = true;  // the player answers the repair offer in its panel
    options.repairOfferStandIn = false;
    // A false result does not end the builder: the screen then says that the night cannot start
    // and still gets its Home button, so the player is not stuck.
    const bool ready = game::GameScene::Build(options);
    auto& screen = CreateScreen("Game");
    // Indexes count from zero, so index 0 shows "Night 1". An empty level, as when no night has
    // been chosen, also shows 1.
    const int night = game::GameManager::instance()->level.empty() ? 1 : game::GameManager::indexLevel + 1;
    // Small, at the very top: the HUD's timer sits just below it.
    UIFactory::CreateText(screen, "NightTxt", ready ? "Night " + std::to_string(night) : "The night cannot start",
                          28, {0, 612}, {400, 40});
    // Small, in the bottom-left corner: the player's room and the joystick take the lower screen.
    auto& back = UIFactory::CreateButton(screen, "BackBtn", "Home", {-292, -606}, {120, 56},
                                         Color::FromRgb(0x8C3B3B));
    OnClick(back, [] { engine::Engine::Get().LoadScene("Home"); });
}

}  // namespace

// The names must match the strings passed to LoadScene above and to --scene. The cheats flag is
// captured by value because the builder runs after this function has returned.
void RegisterScenes(engine::Engine& engine, bool cheats) {
    engine.RegisterScene("Splash", 0, BuildSplash);
    engine.RegisterScene("Home", 1, BuildHome);
    engine.RegisterScene(game::GameScene::kName, game::GameScene::kBuildIndex,
                         [cheats](engine::Scene& scene) { BuildGame(scene, cheats); });
}

}  // namespace app
