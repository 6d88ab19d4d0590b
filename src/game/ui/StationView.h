#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace game {

/// A boss recovery station on screen: a pad whose lid (with a red cross) slides open while a
/// boss heals there and shut again after, and a row of batteries lighting up one by one during
/// the healing. Sits on the station's object.
class StationView : public engine::Component {
public:
    /// How far the lid is open, 0 (shut) .. 1 (open), for an animation and its progress.
    static float Openness(const std::string& animation, float progress);

    float openness() const { return openness_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float openness_ = 0.0f;
    float time_ = 0.0f;
    engine::Handle<engine::GameObject> lid_;
    engine::Handle<engine::ShapeRenderer> glow_;
};

}  // namespace game
