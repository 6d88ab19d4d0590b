#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;

/// Holds the current map's navigation mesh and moves every NavMeshAgent over it with a Detour
/// crowd. The crowd plans and steers on one engine fixed step in `stepsPerCrowdUpdate` (25 times
/// a second at the default 50 fixed steps); on the steps between, walkers coast along the velocity
/// it gave them, so objects still move every step. The mesh is built when a map loads
/// (BuildNavMesh) and dropped when its scene unloads; without a mesh, or with an empty one,
/// agents stand still.
class NavigationSystem : public EngineSystem {
public:
    /// A night has at most a dozen agents (bots and bosses). The crowd walks its whole table
    /// of agents several times per step, so the table is kept small.
    static constexpr int kDefaultMaxAgents = 32;
    /// Steering (neighbours, avoidance, corners) is most of a night's movement cost, and bosses
    /// and bots change course far less often than 25 times a second.
    static constexpr int kDefaultStepsPerCrowdUpdate = 2;

    explicit NavigationSystem(int maxAgents = kDefaultMaxAgents,
                              int stepsPerCrowdUpdate = kDefaultStepsPerCrowdUpdate);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    /// The system of the current engine, or null when it has none.
    static NavigationSystem* Current();

    /// Builds the mesh of the map that loaded and puts every agent on it, steering by
    /// `settings.crowd` from now on. False (the reason logged) when the mesh came out empty.
    bool BuildNavMesh(const NavMeshSource& source, const NavMeshSettings& settings = {});
    /// Replaces the mesh; agents are placed again at their objects' positions.
    void SetNavMesh(NavMesh mesh);
    void ClearNavMesh() { SetNavMesh(NavMesh{}); }
    const NavMesh& navMesh() const { return mesh_; }
    /// How the crowd steers (set by BuildNavMesh; SetNavMesh keeps the last).
    const NavCrowdSettings& crowdSettings() const { return crowdSettings_; }
    /// Opens or closes a gate of the current mesh (NavMeshSource::gates, by index). No agent
    /// blocked by closed gates (NavMeshAgent::SetBlockedByClosedGates) plans through or steps
    /// onto a closed gate; those already heading through it turn back
    /// to go round, or stop at the nearest point when there is no way round. Gates start open
    /// whenever a mesh is built. False (logged) for an id the mesh does not have.
    bool SetGateOpen(int gateId, bool open);

    /// Agents enabled in this system.
    int agentCount() const { return static_cast<int>(agents_.size()); }

    void OnFixedStep(float fixedDeltaTime) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    friend class NavMeshAgent;

    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    /// Puts the agent into the crowd at the mesh point nearest `position`.
    bool Place(NavMeshAgent& agent, Vec2 position);
    void RemoveFromCrowd(NavMeshAgent& agent);
    void PrepareForStep(NavMeshAgent& agent);
    void RequestTarget(NavMeshAgent& agent);
    void DropTarget(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vec2 position);
    void ReadBack(NavMeshAgent& agent, float dt);
    void WatchForDeadlock(NavMeshAgent& agent, float dt);
    void ApplyParameters(NavMeshAgent& agent);
    /// A step between crowd updates: every walker moves on along its last velocity.
    void Coast(float dt);
    /// Trims this step's crowd work to what each agent needs (see OnFixedStep).
    void PlanStep(float dt);
    /// Whether `agent` has come to the end of the path to its destination, as requested, and
    /// nobody is near enough to push it (it would then be parked like a held agent).
    bool StandsAtDestination(const NavMeshAgent& agent) const;
    /// The top speed for `agent`, moving at `speedNow`, this step: its own, or, while it moves
    /// too fast to stop within the distance left to its destination, the speed it could stop from.
    static float BrakingSpeed(const NavMeshAgent& agent, float speedNow);
    /// Whether another agent stands within the crowd's neighbour range of `agent`.
    bool HasNeighbourNear(const NavMeshAgent& agent) const;
    /// Whether the disc of another agent in the crowd comes within `reach` of the point (x, z)
    /// (crowd coordinates), as placed at the start of this step.
    bool AnyoneWithin(const NavMeshAgent& agent, float x, float z, float reach) const;
    /// Takes a held or arrived agent out of the crowd's own stepping for this update; it still
    /// counts as a neighbour (others steer round it and are pushed out of it) but does not move.
    void Park(NavMeshAgent& agent);
    void UnparkAll();

    NavMesh mesh_;
    NavCrowdSettings crowdSettings_{};
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::vector<NavMeshAgent*> agents_;
    struct Placed {
        const NavMeshAgent* agent;
        float x, z, radius;  // crowd position and radius at the start of the step
    };
    std::vector<Placed> placed_;  // the crowd's agents, for this step's neighbour tests
    std::vector<int> parked_;     // crowd indices parked for the update under way
    unsigned stepCount_ = 0;      // crowd updates run, for spreading path shortcuts over them
    unsigned fixedSteps_ = 0;     // fixed steps taken, crowd updates and coasting alike
    bool gateChanged_ = false;    // a gate opened or closed since the last step
    int maxAgents_;
    unsigned stepsPerCrowdUpdate_;
};

}  // namespace engine
