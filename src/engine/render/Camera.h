#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// The orthographic world camera. It looks down the z axis at the x/y plane from its object's
/// position; `orthographicSize` is half the height of the view in world units, and the view's
/// width follows from the 720x1280 portrait screen. Rotation is ignored.
class Camera : public Component {
public:
    explicit Camera(float orthographicSize = 5.0f) { SetOrthographicSize(orthographicSize); }

    /// The camera the world is drawn with: the first active one tagged "MainCamera", else the
    /// first active one; null when there is none.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    /// Half the view height in world units; values below 0.001 are raised to it.
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    /// World point to screen coordinates (logical pixels, origin bottom-left, y up).
    Vec2 WorldToScreen(Vec3 world) const;
    /// Screen coordinates to the world point on the z = 0 plane.
    Vec3 ScreenToWorld(Vec2 screen) const;
    /// The part of the x/y plane the camera sees.
    Rect WorldViewRect() const;

    bool Inspect(nlohmann::json& out) const override;

private:
    float orthographicSize_ = 5.0f;
    Color background_ = Color::FromRgb(0x1E2230);
};

}  // namespace engine
