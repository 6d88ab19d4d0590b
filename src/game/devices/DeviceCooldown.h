#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/TweenHandle.h"

namespace engine {
class Component;
}

namespace game {

/// The ready / cooling rule of the shock engine, death machine, fridge and siren:
///
///   ready (`isCoolDown` and `isActive` true)
///     -> Use(): cooling at once (shock engine, death machine), or
///     -> OpenWindow(seconds): an active window of that many seconds during which `isCoolDown`
///        stays true and `isActive` is false (fridge, siren), then cooling;
///   cooling (`isCoolDown` false) for the device's cooldown seconds of scaled time -> ready.
///
/// A use while not ready (`isActive` false) is ignored. Lives inside its device (it is neither
/// copied nor moved: the pending end of a window refers to it).
class DeviceCooldown {
public:
    DeviceCooldown() = default;
    DeviceCooldown(const DeviceCooldown&) = delete;
    DeviceCooldown& operator=(const DeviceCooldown&) = delete;

    /// True: ready or inside the active window; false: cooling down.
    bool isCoolDown() const { return isCoolDown_; }
    /// True: ready to be used.
    bool isActive() const { return isActive_; }
    /// Seconds cooled so far (0 unless cooling).
    float coolDown() const { return coolDown_; }

    /// Back to ready (the device's start).
    void Ready();
    /// Starts cooling now; false (nothing changes) when not ready.
    bool Use();
    /// Starts an active window of `seconds` (scaled time, stops at time scale 0) on a tween
    /// belonging to `owner`'s object, after which cooling starts; false when not ready.
    bool OpenWindow(float seconds, engine::Component& owner);
    /// Advances cooling by this frame's scaled time; ready again once `timeCoolDown` seconds
    /// have been cooled.
    void Tick(float timeCoolDown);
    /// Drops the pending end of a window (the device is going away).
    void Stop();

    /// Writes `isCoolDown`, `isActive` and `coolDown` for state dumps.
    void Inspect(nlohmann::json& out) const;

private:
    bool isCoolDown_ = true;
    bool isActive_ = true;
    float coolDown_ = 0.0f;
    engine::TweenHandle window_;
};

}  // namespace game
