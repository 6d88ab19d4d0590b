/*
 * Maps between world units and logical screen pixels for an unrotated orthographic view, and finds
 * the camera to draw with. The conversions share the eye position and pixelsPerUnit, so
 * ScreenToWorld undoes WorldToScreen in x and y; depth is lost and comes back as 0.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::HasInstance()) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : Engine::Get().FindObjectsOfType<Camera>()) {
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        // Only a fallback: the search goes on, since a tagged camera may come later in the list.
        if (!first) first = camera;
    }
    return first;
}

void Camera::SetOrthographicSize(float size) { orthographicSize_ = std::max(size, 0.001f); }

float Camera::pixelsPerUnit() const {
    // The view is twice the size high: 1280 pixels at size 5 give 128 pixels per unit.
    return static_cast<float>(Screen::kHeight) / (2.0f * orthographicSize_);
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return Screen::Center() + Vec2{world.x - eye.x, world.y - eye.y} * ppu;
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec3 eye = transform().position();
    const Vec2 offset = (screen - Screen::Center()) / pixelsPerUnit();
    return {eye.x + offset.x, eye.y + offset.y, 0.0f};
}

Rect Camera::WorldViewRect() const {
    const Vec3 eye = transform().position();
    const float halfH = orthographicSize_;
    // At size 5 on a 720x1280 screen halfW is 2.8125, so the view is 5.625 by 10 units.
    const float halfW = halfH * static_cast<float>(Screen::kWidth) / static_cast<float>(Screen::kHeight);
    return {eye.x - halfW, eye.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

bool Camera::Inspect(nlohmann::json& out) const {
    const Vec3 p = transform().position();
    out["orthographicSize"] = orthographicSize_;
    out["position"] = {p.x, p.y};
    return true;
}

}  // namespace engine
