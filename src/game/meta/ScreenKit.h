#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
class GameObject;
}

namespace game {

/// Names the scene in state dumps, so scripted runs can tell where they are.
class SceneMarker : public engine::Component {
public:
    explicit SceneMarker(std::string scene) : scene_(std::move(scene)) {}
    bool Inspect(nlohmann::json& out) const override;

private:
    std::string scene_;
};

/// What the screens outside a night are made of: their camera, flat shapes behind them, and a
/// full-screen interface root named after the scene.
class ScreenKit {
public:
    static void CreateCamera(engine::Color background);
    static void CreateShape(const char* name, engine::ShapeKind kind, engine::Vec2 position,
                            engine::Vec2 size, engine::Color color);
    /// A canvas with a stretched root `name` carrying the scene's SceneMarker.
    static engine::GameObject& CreateScreen(const char* name);
    /// Adds `action` to the click of the button on `button`.
    static void OnClick(engine::GameObject& button, std::function<void()> action);
};

}  // namespace game
