#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/level/TowerType.h"

namespace engine {
class GameObject;
class ShapeRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

/// A device on screen: a rounded block in its kind's colour with its kind's mark and short
/// name, brighter with each level of its skin, a level badge, and the skeleton's pose (the
/// pop-in of a new skin scales the whole device, which the view inherits). The gun turns its
/// barrel to its target and flashes on each shot; cooldown devices dim while cooling; the
/// trap shows open jaws while armed. Sits on the device's object.
class TowerView : public engine::Component {
public:
    /// How a kind is told apart at a glance.
    struct KindLook {
        engine::Color color;
        std::string_view label;
    };
    static KindLook Look(TowerType type);

    bool ready() const { return ready_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void BuildMark(engine::GameObject& body, TowerType type);
    void AnimateGun(float dt);

    TowerType type_ = TowerType::Gun;
    bool ready_ = true;
    float time_ = 0.0f;
    int shownLevel_ = -1;
    engine::Handle<engine::GameObject> body_;
    engine::Handle<engine::ShapeRenderer> block_;
    engine::Handle<engine::GameObject> barrel_;
    engine::Handle<engine::ShapeRenderer> flash_;
    engine::Handle<engine::GameObject> jaws_;
    engine::Handle<engine::TextRenderer> label_;
    engine::Handle<engine::TextRenderer> levelText_;
    engine::Handle<engine::GameObject> badge_;
};

}  // namespace game
