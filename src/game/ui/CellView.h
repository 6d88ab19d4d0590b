#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class ShapeRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Tower;

/// A build cell on screen: a faint slot on the floor, and in the player's room the cell's own
/// highlight (its pulsing model sprite) in a soft teal with a bright outline that pulses with it.
/// Gives every device built on the cell its TowerView. Sits on the cell's object.
class CellView : public engine::Component {
public:
    static constexpr engine::Color kHighlight = engine::Color::FromRgb(0x2F8F85);

    bool highlighted() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::ShapeRenderer> slot_;
    engine::Handle<engine::ShapeRenderer> outline_;
    engine::Handle<engine::SpriteRenderer> highlight_;
    engine::Handle<Tower> viewed_;  // the device last given a view
};

}  // namespace game
