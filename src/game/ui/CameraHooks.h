#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "game/level/LevelHooks.h"

namespace game {

class CameraManager;

/// What the night asks of the camera, answered by the scene's CameraManager: the opening zoom,
/// jumps during play, and dropping the followed object. Installed into Gameplay with
/// SetCameraHooks. When the camera is gone the zoom ends at once, so the night still starts.
class CameraHooks : public LevelCameraHooks {
public:
    explicit CameraHooks(CameraManager& camera);

    void StartOpeningZoom(std::function<void()> onDone) override;
    void MoveTo(engine::Vec2 world) override;
    void ClearFollow() override;
    void TutorialPlacement() override;

private:
    engine::Handle<CameraManager> camera_;
};

}  // namespace game
