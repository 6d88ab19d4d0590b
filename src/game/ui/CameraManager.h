#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "framework/singletons/MonoSingleton.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

/// The level scene's camera controller: the opening zoom that hands the night over to its
/// ready state, the jumps to characters and bosses during play, and following an object.
/// One per level scene (not kept across scenes); it sits on the scene's camera object.
///
/// Sizes are the camera's orthographic half-height in world units; times are scaled seconds.
class CameraManager : public framework::MonoSingleton<CameraManager> {
public:
    static constexpr float kZoomDelay = 0.5f;     // before the opening zoom moves
    static constexpr float kZoomDuration = 2.5f;  // of the opening zoom
    static constexpr float kZoomEndSize = 8.0f;   // orthographic size once the zoom is done
    static constexpr float kMoveDuration = 0.5f;  // of a jump to a character or boss
    /// Screen pixels the pointer must move within one frame for a press to count as a drag
    /// (which stops it from being a tap on the building).
    static constexpr float kDragThreshold = 10.0f;

    /// Opening orthographic size (the whole building in view).
    float valueOthorOrigin = 80.0f;
    /// Added to followed and jumped-to positions; its z keeps the camera in front of the map.
    engine::Vec3 offset{0.0f, 0.0f, -10.0f};
    /// Share of the remaining distance to the followed object covered each frame (0..1).
    float valueLerp = 0.1f;

    /// Runs the opening zoom: the size is set to `valueOthorOrigin`, held for 0.5 s, then eased
    /// (in-out quart) to 8 over 2.5 s; `onDone` runs when it ends (the night enters its ready
    /// state). Without a camera only the timing runs.
    void ActionStart(std::function<void()> onDone);
    /// Jumps to a point over 0.5 s (linear), cancelling a running jump; only in play.
    void ClickCharacter(engine::Vec2 world);
    /// Places the camera over the player once it sits down for the first time.
    void SetPosOnTut();
    /// Follows `target` from now on; null stops following.
    void SetTarget(engine::GameObject* target);
    /// Jumps (0.5 s, linear) by the least that brings `box` (world units) inside the part of the
    /// screen the HUD leaves clear (HudLayout::ClearScreen), measured from where a running jump
    /// ends; a box too big for it is centred in it. Nothing moves when it is inside already.
    /// The first night's lessons show their targets with it.
    void ShowOnScreen(engine::Rect box);
    /// Where the camera stands once the running jump ends (where it stands when none runs).
    engine::Vec3 restingPosition() const;
    /// Whether `box` (world units) lies inside the clear part of the screen as the camera
    /// stands now.
    bool OnScreen(engine::Rect box) const;

    /// Whether the camera is being dragged this frame (the press began on the building).
    bool dragging() const { return _drag; }

    engine::Camera* camera() const { return _camera.Get(); }
    engine::GameObject* target() const { return _target.Get(); }
    bool zooming() const { return _tweenZoom.IsActive(); }
    bool moving() const { return _tweenMove.IsActive(); }

    bool Inspect(nlohmann::json& out) const override;

protected:
    bool dontDestroyOnLoad() const override { return false; }
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// Pans the camera with a press that began outside the interface, keeping the touched world
    /// point under the finger; sets Gameplay::isDrag once the press moves 10 pixels in a frame.
    /// Skipped while an object is followed.
    void DragStep();

    void MoveTo(engine::Vec3 position);
    float size() const;
    void SetSize(float size);

    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::GameObject> _target;
    engine::TweenHandle _tweenMove;
    engine::Vec3 moveEnd_;  // where the running jump ends
    engine::TweenHandle _tweenZoom;
    // The drag (world units for _origin and _dif, screen pixels for _posClick and _delta).
    engine::Vec3 _origin;
    engine::Vec3 _dif;
    bool _drag = false;
    engine::Vec3 _posClick;
    engine::Vec3 _delta;
    float sizeWithoutCamera_ = 0.0f;  // the zoom's value when the scene has no camera
};

}  // namespace game
