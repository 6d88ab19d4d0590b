#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavigationSystem;

/// Walks its object over the navigation mesh towards a destination, steering around walls and
/// other agents (separation and obstacle avoidance). Where there is no room to pass, as in a
/// corridor narrower than two agents, an agent that has made no headway for a moment stops
/// colliding with others for a short while and squeezes past them instead of locking.
/// After each fixed step the agent's position is written to the object's x/y (z is kept).
/// Moving the object's transform by hand teleports the agent there (as Warp does).
///
/// Callers test arrival themselves, as the planar distance between the object and the
/// destination; an agent at its destination stays there. Distances are in world units, speeds
/// in units per second.
class NavMeshAgent : public Component {
public:
    /// Asks the agent to walk to `target`. Cheap to call every frame: a target within
    /// kRepathDistance of the one already requested changes nothing. The path is found on the
    /// next fixed step; a target off the mesh is logged and leaves the agent standing.
    /// Returns false only for a non-finite target.
    bool SetDestination(Vec2 target);
    /// The destination last set, if any.
    std::optional<Vec2> destination() const { return destination_; }
    /// Forgets the destination; the agent stops.
    void ResetPath();

    float speed() const { return speed_; }
    /// Top speed; 0 (or less) stops the agent where it is.
    void SetSpeed(float unitsPerSecond);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float unitsPerSecondSquared);
    /// Radius kept from other agents (walls keep the mesh's agent radius).
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// An agent blocked by closed gates (NavigationSystem::SetGateOpen) neither plans through
    /// nor is pushed onto one; others walk through every gate. Off by default.
    bool blockedByClosedGates() const { return blockedByGates_; }
    void SetBlockedByClosedGates(bool blocked);
    /// A stopped agent keeps its destination and walks on when released.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    /// Distance left along the path to the destination; 0 without a destination, and
    /// infinity while no path is known (being searched, or none exists). Worked out at each
    /// crowd update; on the fixed steps between, less what the agent coasted towards its next
    /// corner.
    float remainingDistance() const { return remaining_; }
    /// True while a path to a new destination is being searched.
    bool pathPending() const { return pathPending_; }
    Vec2 velocity() const { return velocity_; }
    /// True while the agent stands on a navigation mesh.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    /// Puts the agent at the mesh point nearest `position` at once (object included); it keeps
    /// its destination. False when no mesh is near.
    bool Warp(Vec2 position);

    /// Targets closer than this to the requested one are not requested again.
    static constexpr float kRepathDistance = 0.1f;

    bool Inspect(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.3f;
    bool stopped_ = false;
    bool blockedByGates_ = false;
    bool paramsDirty_ = true;
    unsigned char crowdFlags_ = 0;  // the crowd's update flags as last applied
    std::optional<Vec2> destination_;
    bool targetDirty_ = false;  // destination_ not yet handed to the crowd
    bool halted_ = false;       // the crowd's target was dropped for a stop
    bool offMeshLogged_ = false;
    bool pathPending_ = false;
    float stuckSeconds_ = 0.0f;  // time spent crawling while it should walk
    float ghostSeconds_ = 0.0f;  // time left passing through other agents
    float remaining_ = 0.0f;
    Vec2 velocity_{};
    Vec2 writtenPosition_{};  // where the agent last put its object
};

}  // namespace engine
