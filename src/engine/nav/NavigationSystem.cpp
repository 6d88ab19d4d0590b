#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 1.0f;
constexpr float kAgentHeight = 1.0f;
constexpr float kPlaceReach = 2.0f;    // how far off the mesh an agent or a target may be
constexpr float kMovedByHand = 1e-4f;  // transform change that counts as a teleport
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Deadlock breaking: an agent far from its goal that moves slower than kCrawlFraction of its
// speed for kStuckSeconds passes through other agents for kGhostSeconds.
constexpr float kNearGoalDistance = 0.5f;
constexpr float kCrawlFraction = 0.2f;
constexpr float kStuckSeconds = 0.5f;
constexpr float kGhostSeconds = 1.5f;
constexpr float kGhostRadius = 0.01f;
// A walker shortcuts its path past the next corner (a raycast) on one crowd update in this many,
// spread over the agents; the crowd's own topology pass runs even less often.
constexpr unsigned kShortcutEvery = 4;
// An agent stands at its destination once it is this close to the end of its path (Detour slows
// an agent down to nothing as it arrives), or within its radius of the end and all but still
// (others' separation can hold it just off the point), and nobody is within the sum of their
// radii plus kArrivedClearance: the crowd would only steer it by hair's breadths.
constexpr float kArrivedDistance = 0.05f;
constexpr float kSettledSpeed = 0.05f;
constexpr float kArrivedClearance = 0.2f;
// Crowd query filters: agents blocked by closed gates, and the others (every walkable polygon).
constexpr int kGatedFilter = 0;
constexpr int kUngatedFilter = 1;

/// An agent told to stand (stopped, or no speed) is held in place; it needs no avoidance.
bool TakesNoSteps(const NavMeshAgent& agent) {
    return agent.isStopped() || agent.speed() <= 0.0f;
}

int FilterOf(const NavMeshAgent& agent) {
    return agent.blockedByClosedGates() ? kGatedFilter : kUngatedFilter;
}

dtPolyRef Nearest(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vec2 p, float* onMesh) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
    const float centre[3] = {p.x, 0.0f, p.y};
    const float halfExtents[3] = {kPlaceReach, 1.0f, kPlaceReach};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query.findNearestPoly(centre, halfExtents, &filter, &ref, onMesh))) return 0;
    return ref;
}

/// The crowd's one obstacle-avoidance set-up (type 0), from the settings.
void SetAvoidance(dtCrowd& crowd, const NavCrowdSettings& settings) {
    dtObstacleAvoidanceParams params;
    std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof(params));
    params.velBias = std::clamp(settings.avoidanceVelocityBias, 0.0f, 1.0f);
    params.adaptiveDivs =
        static_cast<unsigned char>(std::clamp(settings.avoidanceDivisions, 1, 32));
    params.adaptiveRings = static_cast<unsigned char>(std::clamp(settings.avoidanceRings, 1, 4));
    params.adaptiveDepth = static_cast<unsigned char>(std::clamp(settings.avoidanceDepth, 1, 5));
    crowd.setObstacleAvoidanceParams(0, &params);
}

Vec2 PlanarPosition(const NavMeshAgent& agent) {
    return agent.transform().position().xy();
}

}  // namespace

void NavigationSystem::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavigationSystem::NavigationSystem(int maxAgents, int stepsPerCrowdUpdate)
    : maxAgents_(std::max(1, maxAgents)),
      stepsPerCrowdUpdate_(static_cast<unsigned>(std::max(1, stepsPerCrowdUpdate))) {
    if (!Engine::HasInstance()) return;
    for (NavMeshAgent* agent : Engine::Get().FindObjectsOfType<NavMeshAgent>()) {
        agent->system_ = this;
        Register(*agent);
    }
}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : agents_) {
        agent->system_ = nullptr;
        agent->crowdIndex_ = -1;
    }
}

NavigationSystem* NavigationSystem::Current() {
    return Engine::HasInstance() ? Engine::Get().GetSystem<NavigationSystem>() : nullptr;
}

bool NavigationSystem::BuildNavMesh(const NavMeshSource& source, const NavMeshSettings& settings) {
    crowdSettings_ = settings.crowd;
    SetNavMesh(NavMesh::Build(source, settings));
    return !mesh_.empty();
}

void NavigationSystem::SetNavMesh(NavMesh mesh) {
    for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
    crowd_.reset();
    fixedSteps_ = 0;
    mesh_ = std::move(mesh);
    if (!mesh_.empty()) {
        crowd_.reset(dtAllocCrowd());
        if (!crowd_ || !crowd_->init(maxAgents_, kMaxAgentRadius, mesh_.detourMesh())) {
            spdlog::error("Navigation: could not make a crowd of {} agents; agents stand still",
                          maxAgents_);
            crowd_.reset();
        } else {
            SetAvoidance(*crowd_, crowdSettings_);
            dtQueryFilter* gated = crowd_->getEditableFilter(kGatedFilter);
            gated->setIncludeFlags(NavMesh::kWalkFlag);
            gated->setExcludeFlags(NavMesh::kClosedFlag);
            dtQueryFilter* ungated = crowd_->getEditableFilter(kUngatedFilter);
            ungated->setIncludeFlags(NavMesh::kWalkFlag);
            ungated->setExcludeFlags(0);
        }
    }
    for (NavMeshAgent* agent : agents_) {
        agent->halted_ = false;
        agent->targetDirty_ = agent->destination_.has_value();
        Place(*agent, PlanarPosition(*agent));
    }
}

bool NavigationSystem::SetGateOpen(int gateId, bool open) {
    if (mesh_.gateOpen(gateId) == open && gateId >= 0 && gateId < mesh_.gateCount()) return true;
    if (!mesh_.SetGateOpen(gateId, open)) {
        if (!mesh_.empty())
            spdlog::warn("Navigation: gate {} is not on the mesh ({} gates); nothing {}", gateId,
                         mesh_.gateCount(), open ? "opened" : "closed");
        return false;
    }
    // Agents re-plan by themselves: the crowd checks the polygons ahead of each agent against
    // its filter every step, and a gated one standing in a gate that closed is moved to open
    // floor.
    spdlog::debug("Navigation: gate {} {}", gateId, open ? "opened" : "closed");
    gateChanged_ = true;
    return true;
}

void NavigationSystem::OnSceneUnloading(Scene& /*scene*/) {
    if (!mesh_.empty()) ClearNavMesh();
}

// --- agents --------------------------------------------------------------------------------

void NavigationSystem::Register(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.paramsDirty_ = true;
    agent.targetDirty_ = agent.destination_.has_value();
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    RemoveFromCrowd(agent);
    std::erase(agents_, &agent);
}

void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

void NavigationSystem::ApplyParameters(NavMeshAgent& agent) {
    const float radius = std::max(agent.radius_, 0.01f);
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = kAgentHeight;
    params.maxAcceleration = std::max(agent.acceleration_, 0.0f);
    params.maxSpeed = std::max(agent.speed_, 0.0f);
    params.collisionQueryRange = radius * std::max(crowdSettings_.queryRangeRadii, 0.01f);
    params.pathOptimizationRange =
        radius * std::max(crowdSettings_.pathOptimizationRangeRadii, 0.01f);
    params.separationWeight = std::max(crowdSettings_.separationWeight, 0.0f);
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    if (TakesNoSteps(agent)) {
        // Held in place every step: others steer round it and the crowd's collision pass keeps
        // them apart.
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
    }
    if (agent.ghostSeconds_ > 0.0f) {
        // Sees no neighbours and is next to nothing for them: walks through the crowd.
        params.radius = kGhostRadius;
        params.collisionQueryRange = kGhostRadius * 4.0f;
        params.updateFlags =
            DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    }
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = static_cast<unsigned char>(FilterOf(agent));
    params.userData = &agent;
    agent.crowdFlags_ = params.updateFlags;
    if (agent.crowdIndex_ >= 0) crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    agent.paramsDirty_ = false;
}

bool NavigationSystem::Place(NavMeshAgent& agent, Vec2 position) {
    if (!crowd_) return false;
    float onMesh[3];
    if (!Nearest(*mesh_.detourQuery(), *crowd_->getFilter(FilterOf(agent)), position, onMesh)) {
        if (!agent.offMeshLogged_)
            spdlog::warn(
                "NavMeshAgent '{}': ({:.2f}, {:.2f}) is off the navigation mesh; it "
                "stands still",
                agent.gameObject().Path(), position.x, position.y);
        agent.offMeshLogged_ = true;
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = std::max(agent.radius_, 0.01f);
    params.height = kAgentHeight;
    const int index = crowd_->addAgent(onMesh, &params);
    if (index < 0) {
        spdlog::warn("NavMeshAgent '{}': the crowd is full ({} agents); it stands still",
                     agent.gameObject().Path(), maxAgents_);
        return false;
    }
    agent.crowdIndex_ = index;
    agent.offMeshLogged_ = false;
    agent.velocity_ = {};  // it starts from standing (a teleport does not coast on)
    ApplyParameters(agent);
    agent.halted_ = false;
    agent.targetDirty_ = agent.destination_.has_value();
    Transform& t = agent.transform();
    t.SetPosition({onMesh[0], onMesh[2], t.position().z});
    agent.writtenPosition_ = t.position().xy();
    return true;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vec2 position) {
    RemoveFromCrowd(agent);
    return Place(agent, position);
}

void NavigationSystem::RequestTarget(NavMeshAgent& agent) {
    agent.targetDirty_ = false;
    float onMesh[3];
    const dtPolyRef ref = Nearest(*mesh_.detourQuery(), *crowd_->getFilter(FilterOf(agent)),
                                  *agent.destination_, onMesh);
    if (!ref) {
        spdlog::warn(
            "NavMeshAgent '{}': destination ({:.2f}, {:.2f}) is off the navigation "
            "mesh; it stands still",
            agent.gameObject().Path(), agent.destination_->x, agent.destination_->y);
        crowd_->resetMoveTarget(agent.crowdIndex_);
        agent.pathPending_ = false;
        agent.remaining_ = kInfinity;
        return;
    }
    crowd_->requestMoveTarget(agent.crowdIndex_, ref, onMesh);
    agent.pathPending_ = true;
}

void NavigationSystem::DropTarget(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

void NavigationSystem::PrepareForStep(NavMeshAgent& agent) {
    const Vec2 at = PlanarPosition(agent);
    if (agent.crowdIndex_ < 0) {
        if (!Place(agent, at)) return;
    } else if (Vec2::Distance(at, agent.writtenPosition_) > kMovedByHand) {
        if (!Warp(agent, at)) return;  // moved by hand: teleport
    }
    const bool halt = TakesNoSteps(agent);
    if (halt != agent.halted_) agent.paramsDirty_ = true;  // avoidance off or on again
    if (agent.paramsDirty_) ApplyParameters(agent);

    if (halt) {
        if (!agent.halted_) crowd_->resetMoveTarget(agent.crowdIndex_);
        agent.halted_ = true;
        agent.pathPending_ = false;
        dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
        dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (agent.halted_) {
        agent.halted_ = false;
        agent.targetDirty_ = agent.destination_.has_value();
    }
    if (agent.targetDirty_ && agent.destination_) RequestTarget(agent);
}

void NavigationSystem::ReadBack(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    const Vec2 p{ag->npos[0], ag->npos[2]};
    Transform& t = agent.transform();
    t.SetPosition({p.x, p.y, t.position().z});
    agent.writtenPosition_ = t.position().xy();
    agent.velocity_ = {ag->vel[0], ag->vel[2]};
    if (agent.halted_) return;  // the last known distance stands while stopped

    if (!agent.destination_) {
        agent.pathPending_ = false;
        agent.remaining_ = 0.0f;
        return;
    }
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            agent.pathPending_ = true;
            agent.remaining_ = kInfinity;
            return;
        case DT_CROWDAGENT_TARGET_VALID:
            break;
        default:  // none or failed
            agent.pathPending_ = false;
            agent.remaining_ = kInfinity;
            return;
    }
    agent.pathPending_ = false;
    float distance = 0.0f;
    Vec2 from = p;
    bool reachedEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec2 corner{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 2]};
        distance += Vec2::Distance(from, corner);
        from = corner;
        reachedEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    if (ag->ncorners == 0) {
        from = {ag->targetPos[0], ag->targetPos[2]};
        distance = Vec2::Distance(p, from);
    } else if (!reachedEnd) {
        distance += Vec2::Distance(from, {ag->targetPos[0], ag->targetPos[2]});
    }
    agent.remaining_ = distance;
    WatchForDeadlock(agent, dt);
}

void NavigationSystem::WatchForDeadlock(NavMeshAgent& agent, float dt) {
    if (agent.ghostSeconds_ > 0.0f) {
        agent.ghostSeconds_ -= dt;
        if (agent.ghostSeconds_ <= 0.0f) agent.paramsDirty_ = true;  // solid again
        return;
    }
    const bool crawling = agent.remaining_ > kNearGoalDistance &&
                          agent.velocity_.Length() < kCrawlFraction * agent.speed_;
    agent.stuckSeconds_ = crawling ? agent.stuckSeconds_ + dt : 0.0f;
    if (agent.stuckSeconds_ < kStuckSeconds) return;
    agent.stuckSeconds_ = 0.0f;
    agent.ghostSeconds_ = kGhostSeconds;
    agent.paramsDirty_ = true;
    spdlog::debug("NavMeshAgent '{}': blocked, passing through other agents for {} s",
                  agent.gameObject().Path(), kGhostSeconds);
}

void NavigationSystem::OnFixedStep(float fixedDeltaTime) {
    if (!crowd_ || !(fixedDeltaTime > 0.0f)) return;  // no mesh: agents stand still
    // The first step after a mesh is built updates the crowd, so agents set off at once.
    if (fixedSteps_++ % stepsPerCrowdUpdate_ != 0) {
        Coast(fixedDeltaTime);
        return;
    }
    const float dt = fixedDeltaTime * static_cast<float>(stepsPerCrowdUpdate_);
    for (NavMeshAgent* agent : agents_) PrepareForStep(*agent);
    PlanStep(dt);
    crowd_->update(dt, nullptr);
    UnparkAll();
    for (NavMeshAgent* agent : agents_)
        if (agent->crowdIndex_ >= 0) ReadBack(*agent, dt);
}

// The crowd's next update starts again from where it left each agent, a little behind the
// coasted object; with the longer step it covers the same ground. Held agents, parked ones (no
// velocity) and agents moved by hand since (teleported at the next update) stay where they are.
void NavigationSystem::Coast(float dt) {
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0 || agent->halted_ || TakesNoSteps(*agent)) continue;
        if (agent->velocity_.x == 0.0f && agent->velocity_.y == 0.0f) continue;
        Transform& t = agent->transform();
        const Vec3 at = t.position();
        if (Vec2::Distance(at.xy(), agent->writtenPosition_) > kMovedByHand) continue;
        const Vec2 step = agent->velocity_ * dt;
        t.SetPosition({at.x + step.x, at.y + step.y, at.z});
        agent->writtenPosition_ = t.position().xy();
        // The distance left shrinks by the part of the step made towards the next corner.
        const dtCrowdAgent* ag = crowd_->getAgent(agent->crowdIndex_);
        if (!std::isfinite(agent->remaining_) || ag->ncorners == 0) continue;
        const Vec2 toCorner = Vec2{ag->cornerVerts[0], ag->cornerVerts[2]} - at.xy();
        const float length = toCorner.Length();
        if (length > 1e-6f)
            agent->remaining_ =
                std::max(0.0f, agent->remaining_ - Vec2::Dot(step, toCorner) / length);
    }
}

// Most of a night's agents stand (seated bots, bosses waiting or hitting) and walkers are often
// alone in a room. Held agents and agents standing at their destinations are parked; a walker
// with nobody within its neighbour range samples no avoiding velocities (walls alone are kept
// by its corridor); path shortcuts are spread over steps.
void NavigationSystem::PlanStep(float dt) {
    ++stepCount_;
    const bool gatesSettled = !gateChanged_;
    gateChanged_ = false;
    // Where everyone in the crowd stands, read once: parking below moves nobody.
    placed_.clear();
    for (const NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(agent->crowdIndex_);
        placed_.push_back({agent, ag->npos[0], ag->npos[2], ag->params.radius});
    }
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        if (agent->halted_) {
            Park(*agent);
            continue;
        }
        // Right after a gate changed, the crowd's own pass moves agents off closed gates and
        // searches again the paths a closed gate cut short.
        if (gatesSettled && StandsAtDestination(*agent)) {
            Park(*agent);
            // The crowd's clock for searching a cut-short path again runs on while it waits.
            crowd_->getEditableAgent(agent->crowdIndex_)->targetReplanTime += dt;
            continue;
        }
        unsigned char flags = agent->crowdFlags_;
        if (!HasNeighbourNear(*agent)) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        if ((stepCount_ + static_cast<unsigned>(agent->crowdIndex_)) % kShortcutEvery != 0)
            flags &= ~DT_CROWD_OPTIMIZE_VIS;
        dtCrowdAgent* ag = crowd_->getEditableAgent(agent->crowdIndex_);
        ag->params.updateFlags = flags;
        ag->params.maxSpeed = BrakingSpeed(*agent, std::sqrt(dtVdot2D(ag->vel, ag->vel)));
    }
}

bool NavigationSystem::StandsAtDestination(const NavMeshAgent& agent) const {
    if (!agent.destination_ || agent.targetDirty_ || agent.pathPending_ ||
        !(agent.remaining_ <= agent.radius_))
        return false;
    const dtCrowdAgent* self = crowd_->getAgent(agent.crowdIndex_);
    if (self->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const bool settled = agent.remaining_ <= kArrivedDistance ||
                         dtVdot2D(self->vel, self->vel) <= kSettledSpeed * kSettledSpeed;
    if (!settled) return false;
    return !AnyoneWithin(agent, self->npos[0], self->npos[2],
                         self->params.radius + kArrivedClearance);
}

// The crowd slows an agent only within two radii of the end of its path. A boss walks at 7.5
// units a second and gains only 8 units a second squared: from there it cannot stop, overshoots
// and circles its attack spot for as long as it stands there. While it moves faster than it can
// stop from in the distance left (v^2 = 2 a d), its top speed is that braking speed; slower, it
// keeps its full speed, so the pull to the spot is as strong as ever against others' separation.
float NavigationSystem::BrakingSpeed(const NavMeshAgent& agent, float speedNow) {
    const float top = std::max(agent.speed_, 0.0f);
    if (!std::isfinite(agent.remaining_)) return top;
    const float stopFrom2 = 2.0f * std::max(agent.acceleration_, 0.0f) * agent.remaining_;
    if (speedNow * speedNow <= stopFrom2) return top;
    return std::min(top, std::sqrt(stopFrom2));
}

bool NavigationSystem::HasNeighbourNear(const NavMeshAgent& agent) const {
    const dtCrowdAgent* self = crowd_->getAgent(agent.crowdIndex_);
    // The crowd counts an agent whose disc reaches into the query range.
    return AnyoneWithin(agent, self->npos[0], self->npos[2], self->params.collisionQueryRange);
}

bool NavigationSystem::AnyoneWithin(const NavMeshAgent& agent, float x, float z,
                                    float reach) const {
    for (const Placed& other : placed_) {
        if (other.agent == &agent) continue;
        const float r = reach + other.radius;
        const float dx = other.x - x;
        const float dz = other.z - z;
        if (dx * dx + dz * dz < r * r) return true;
    }
    return false;
}

void NavigationSystem::Park(NavMeshAgent& agent) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    // The crowd steps only walking agents, yet keeps every active one in its neighbour grid.
    ag->state = DT_CROWDAGENT_STATE_INVALID;
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);  // it stands: others see no motion to avoid
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    parked_.push_back(agent.crowdIndex_);
}

void NavigationSystem::UnparkAll() {
    for (const int index : parked_)
        crowd_->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_WALKING;
    parked_.clear();
}

}  // namespace engine
