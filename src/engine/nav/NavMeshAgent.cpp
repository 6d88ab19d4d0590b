/*
 * The setters only record a value and, where the crowd must hear of it, raise targetDirty_ or
 * paramsDirty_; the navigation system acts on these flags at its next crowd update and clears
 * them. ResetPath and Warp go through the system at once, and without a system Warp returns false.
 * Disabling takes the agent out of the system but leaves its destination, so it walks on when
 * enabled again.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/nav/NavigationSystem.h"

namespace engine {

bool NavMeshAgent::SetDestination(Vec2 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return false;
    // Measured from the stored destination, which stays put here, so the small steps of a drifting
    // target add up until they reach kRepathDistance and a new path is requested.
    if (destination_ && Vec2::Distance(*destination_, target) < kRepathDistance) return true;
    destination_ = target;
    targetDirty_ = true;
    pathPending_ = true;
    remaining_ = std::numeric_limits<float>::infinity();
    return true;
}

void NavMeshAgent::ResetPath() {
    destination_.reset();
    targetDirty_ = false;
    pathPending_ = false;
    remaining_ = 0.0f;
    if (system_) system_->DropTarget(*this);
}

void NavMeshAgent::SetSpeed(float unitsPerSecond) {
    if (!std::isfinite(unitsPerSecond) || unitsPerSecond == speed_) return;
    speed_ = unitsPerSecond;
    paramsDirty_ = true;
}

void NavMeshAgent::SetAcceleration(float unitsPerSecondSquared) {
    if (!std::isfinite(unitsPerSecondSquared) || unitsPerSecondSquared == acceleration_) return;
    acceleration_ = unitsPerSecondSquared;
    paramsDirty_ = true;
}

void NavMeshAgent::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius == radius_) return;
    radius_ = radius;
    paramsDirty_ = true;
}

void NavMeshAgent::SetBlockedByClosedGates(bool blocked) {
    if (blocked == blockedByGates_) return;
    blockedByGates_ = blocked;
    paramsDirty_ = true;
    targetDirty_ = destination_.has_value();  // plan again with the other filter
}

void NavMeshAgent::SetStopped(bool stopped) {
    // No dirty flag is needed: each crowd update compares this with halted_ and drops or requests
    // the target again.
    stopped_ = stopped;
}

bool NavMeshAgent::Warp(Vec2 position) {
    return system_ && system_->Warp(*this, position);
}

bool NavMeshAgent::Inspect(nlohmann::json& out) const {
    out["speed"] = speed_;
    out["isStopped"] = stopped_;
    out["isOnNavMesh"] = isOnNavMesh();
    out["destination"] =
        destination_ ? nlohmann::json{destination_->x, destination_->y} : nlohmann::json(nullptr);
    // JSON has no infinity, so a path still being searched or not found is written as null.
    out["remainingDistance"] =
        std::isfinite(remaining_) ? nlohmann::json(remaining_) : nlohmann::json(nullptr);
    return true;
}

void NavMeshAgent::OnEnable() {
    if (!system_) system_ = NavigationSystem::Current();
    if (system_) system_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

}  // namespace engine
