#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ShapeRenderer;
}  // namespace engine

namespace game {

/// The lightning strike on screen: a jagged bolt falling onto the struck boss with a flash
/// where it lands, fading over the strike's short life (its PooledEffect). Sits on the pooled
/// strike object, which the booster places at the boss.
class LightningView : public engine::Component {
public:
    static constexpr float kLifetime = 0.45f;  // seconds
    static constexpr float kHeight = 4.5f;     // world units above the boss where the bolt starts

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<engine::Handle<engine::ShapeRenderer>> bolt_;
    engine::Handle<engine::ShapeRenderer> flash_;
    engine::Handle<engine::ShapeRenderer> glow_;
};

}  // namespace game
