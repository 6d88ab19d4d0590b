/*
 * Forwards the night's camera requests to a CameraManager held by handle, so requests made after
 * it is gone do nothing beyond finishing the zoom callback.
 */
#include "game/ui/CameraHooks.h"

#include <utility>

#include "game/ui/CameraManager.h"

namespace game {

CameraHooks::CameraHooks(CameraManager& camera) : camera_(&camera) {}

void CameraHooks::StartOpeningZoom(std::function<void()> onDone) {
    // The callback is moved to the manager or run here, never both.
    if (CameraManager* camera = camera_.Get())
        camera->ActionStart(std::move(onDone));
    else if (onDone)
        onDone();
}

void CameraHooks::MoveTo(engine::Vec2 world) {
    if (CameraManager* camera = camera_.Get()) camera->ClickCharacter(world);
}

void CameraHooks::ClearFollow() {
    if (CameraManager* camera = camera_.Get()) camera->SetTarget(nullptr);
}

void CameraHooks::TutorialPlacement() {
    if (CameraManager* camera = camera_.Get()) camera->SetPosOnTut();
}

}  // namespace game
