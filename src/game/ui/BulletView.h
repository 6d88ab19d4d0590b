#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace game {

/// A gun's homing bullet on screen: a glowing slug with a short trail along its flight, larger
/// and hotter in colour with the level of the gun that fired it (one look per gun level). Drawn
/// on the bullet's "Visual" child, which the bullet shows while it flies. Sits on the bullet's
/// object (a pooled one keeps its view).
class BulletView : public engine::Component {
public:
    static engine::Color LevelColor(int gunLevel);
    /// Width of the slug for a gun level, world units.
    static float LevelSize(int gunLevel);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int shownLevel_ = -1;
    engine::Handle<engine::ShapeRenderer> core_;
    engine::Handle<engine::ShapeRenderer> glow_;
    engine::Handle<engine::ShapeRenderer> trail_;
};

}  // namespace game
