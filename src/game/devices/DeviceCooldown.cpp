/*
 * Keeps the ready / cooling state in two flags and a counter. Use and OpenWindow both clear
 * isActive_, but Use also clears isCoolDown_ at once, while a window leaves that to its delayed
 * call. Tick counts only while isCoolDown_ is false, then sets both flags again.
 */
#include "game/devices/DeviceCooldown.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace game {

void DeviceCooldown::Ready() {
    isCoolDown_ = true;
    isActive_ = true;
    coolDown_ = 0.0f;
}

bool DeviceCooldown::Use() {
    if (!isActive_) return false;
    isActive_ = false;
    isCoolDown_ = false;
    return true;
}

bool DeviceCooldown::OpenWindow(float seconds, engine::Component& owner) {
    if (!isActive_) return false;
    isActive_ = false;
    window_.Kill();
    // The callback touches this member of `owner` only while `owner` lives.
    engine::Handle<engine::Component> alive(&owner);
    window_ = engine::Tween::DelayedCall(seconds, [this, alive] {
                  if (alive) isCoolDown_ = false;
              }).SetTarget(&owner.gameObject());
    return true;
}

void DeviceCooldown::Tick(float timeCoolDown) {
    if (isCoolDown_) return;
    coolDown_ += engine::Engine::Get().time().deltaTime();
    // With a cooldown of 0 the device is ready again at the first Tick after cooling starts.
    if (timeCoolDown <= coolDown_) {
        coolDown_ = 0.0f;
        isCoolDown_ = true;
        isActive_ = true;
    }
}

void DeviceCooldown::Stop() {
    window_.Kill();
}

void DeviceCooldown::Inspect(nlohmann::json& out) const {
    out["isCoolDown"] = isCoolDown_;
    out["isActive"] = isActive_;
    out["coolDown"] = coolDown_;
}

}  // namespace game
