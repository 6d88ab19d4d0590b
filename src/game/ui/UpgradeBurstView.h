#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace game {

/// The upgrade burst on screen: a golden ring that widens and fades with sparkles flying out,
/// over the burst's short life (its PooledEffect). Scaled with the burst object (1 for doors and
/// devices, 1.7 for computers). Sits on the pooled burst object.
class UpgradeBurstView : public engine::Component {
public:
    /// Share of the burst's life gone, 0..1.
    float progress() const { return progress_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float progress_ = 0.0f;
    engine::Handle<engine::ShapeRenderer> ring_;
    engine::Handle<engine::GameObject> sparkles_;
};

}  // namespace game
