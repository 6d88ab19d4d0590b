#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ShapeRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

/// A room's computer on screen: a desk with a monitor whose screen colour follows the level's
/// skin (computer_1 .. computer_10). Idle, the screen is dark with a drifting saver dot; working
/// ("action"), it glows and scrolls lines of text. "Lv n" under the desk, and the upgrade hint.
/// Sits on the computer's object.
class ComputerView : public engine::Component {
public:
    static engine::Color ScreenColor(int skinNumber);

    bool working() const { return working_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float time_ = 0.0f;
    bool working_ = false;
    engine::Handle<engine::ShapeRenderer> screen_;
    engine::Handle<engine::ShapeRenderer> lineA_;
    engine::Handle<engine::ShapeRenderer> lineB_;
    engine::Handle<engine::ShapeRenderer> saver_;
    engine::Handle<engine::TextRenderer> level_;
};

}  // namespace game
