/*
 * Builds the pieces that the screens outside a night share: a camera, plain coloured shapes, and a
 * canvas with a stretched root that a SceneMarker labels for state dumps. SplashScreen::Build asks
 * for the camera first, then a shape, then the screen, and adds its texts to the returned root.
 */
#include "game/meta/ScreenKit.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"

namespace game {

using engine::GameObject;

bool SceneMarker::Inspect(nlohmann::json& out) const {
    out["scene"] = scene_;
    return true;
}

void ScreenKit::CreateCamera(engine::Color background) {
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>(8.0f).SetBackgroundColor(background);
}

void ScreenKit::CreateShape(const char* name, engine::ShapeKind kind, engine::Vec2 position,
                            engine::Vec2 size, engine::Color color) {
    auto& shape = GameObject::Create(name);
    shape.transform().SetLocalPosition({position});
    shape.AddComponent<engine::ShapeRenderer>(kind, size).SetColor(color);
}

GameObject& ScreenKit::CreateScreen(const char* name) {
    auto& canvas = engine::UIFactory::CreateCanvas("Canvas");
    auto& screen = engine::UIFactory::CreateStretched(canvas, name);
    screen.AddComponent<SceneMarker>(name);
    return screen;
}

void ScreenKit::OnClick(GameObject& button, std::function<void()> action) {
    // The object must already carry a Button; the action joins the listeners it has and replaces
    // none.
    button.GetComponent<engine::Button>()->onClick.AddListener(std::move(action));
}

}  // namespace game
