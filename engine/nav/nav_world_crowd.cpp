// NavWorld's side of the crowd: agents joining it, their requests, and each frame's step.
#include <bit>
#include <cassert>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/internal/crowd.h"
#include "engine/nav/internal/nav_mesh_detail.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/scene_object.h"

namespace sk {
namespace {

// Destinations snap to the nearest mesh point within this box around them.
constexpr float kDestinationSearch[3] = {25, 10, 25};
// An agent this close to the end of its path has arrived, whatever its stopping distance:
// the crowd slows agents in proportion to what is left, so the last centimetres take long.
constexpr float kArrivalDistance = 0.05f;
// On its final approach an agent goes without velocity sampling: the sampler treats a wall the
// destination lies against as something about to be hit and slows the agent to a crawl. It goes
// without separation too: the push away from a body standing a few units off balances the
// slowing pull of the goal short of arrival, and the agent would stand there for good. Others
// still avoid it, and the crowd's collision pass keeps bodies apart.
constexpr float kFinalApproach = 3.f;
// The corridor holds at most this many polygons, so its straight path has at most one more
// corner.
constexpr int kMaxCorners = 257;
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION;

bool Usable(float value, bool zeroAllowed = true) {
    return std::isfinite(value) && (zeroAllowed ? value >= 0 : value > 0);
}

const char* BadSetting(const NavAgent& a) {
    return !Usable(a.speed)              ? "speed"
           : !Usable(a.acceleration)     ? "acceleration"
           : !Usable(a.angularSpeed)     ? "angularSpeed"
           : !Usable(a.stoppingDistance) ? "stoppingDistance"
           : !Usable(a.radius)           ? "radius"
           : !Usable(a.height, false)    ? "height"
                                         : nullptr;
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

float Length(const float* points, int count) {
    float total = 0;
    for (int i = 1; i < count; ++i) {
        total += Distance(ToVector(points + 3 * (i - 1)), ToVector(points + 3 * i));
    }
    return total;
}

// The path left from the agent's position, if the corners the crowd found this step reach
// its end (the last corner is the end, or none are left).
std::optional<float> RemainingToEnd(const dtCrowdAgent& a) {
    if (a.ncorners == 0) {
        return 0.f;
    }
    if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        return std::nullopt;
    }
    return Distance(ToVector(a.npos), ToVector(a.cornerVerts)) + Length(a.cornerVerts, a.ncorners);
}

// The crowd's parameters for a body with usable settings.
dtCrowdAgentParams CrowdParams(const NavAgent& agent) {
    // A body others walk through (radius 0.001) still looks out as far as a 0.1 one.
    const float reach = std::max(agent.radius, 0.1f);
    dtCrowdAgentParams params = {};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    params.collisionQueryRange = reach * 12;
    params.pathOptimizationRange = reach * 30;
    params.separationWeight = 2;
    params.updateFlags = kUpdateFlags;
    return params;
}

void Turn(NavAgent& agent, Vector3 velocity, float dt) {
    const Vector3 flat{velocity.x, 0, velocity.z};
    if (flat.sqrMagnitude() < 1e-4f) {
        return;
    }
    Transform& t = agent.transform();
    t.setRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat),
                                            agent.angularSpeed * dt));
}

}  // namespace

void NavWorld::Step() {
    if (sceneBuildDue_) {
        OnSceneLoaded(engine_.activeSceneIndex());
    }
    if (!crowd_->ready()) {
        return;
    }
    if (static_cast<int>(agents_.size()) > crowd_->capacity()) {
        ResetCrowd(static_cast<int>(std::bit_ceil(agents_.size())));
    }
    agents_.ForEach([this](const Ref<NavAgent>& ref) {
        NavAgent& agent = *ref;
        const dtCrowdAgent* inCrowd = crowd_->Find(agent.slot_);
        if (inCrowd && !(agent.transform().position() == agent.placed_)) {
            LeaveCrowd(agent);  // moved from outside: start again from there
            inCrowd = nullptr;
        }
        if (inCrowd) {
            SyncSettings(agent);
        } else {
            JoinCrowd(agent);
        }
    });
    const float dt = Time::deltaTime();
    if (dt <= 0) {
        return;  // time stands still: not even agents pushing one another move
    }
    crowd_->detour().update(dt, nullptr);
    agents_.ForEach([this, dt](const Ref<NavAgent>& ref) { Follow(*ref, dt); });
}

void NavWorld::JoinCrowd(NavAgent& agent) {
    if (!SettingsUsable(agent)) {
        return;  // waits until its settings are fixed
    }
    const Vector3 p = agent.transform().position();
    const float position[3] = {p.x, p.y + surfaceOffset(), p.z};
    agent.slot_ = crowd_->Add(position, CrowdParams(agent));
    const dtCrowdAgent* joined = crowd_->Find(agent.slot_);
    assert(joined && "the crowd has room for every agent");
    agent.placed_ = p;
    if (joined->state == DT_CROWDAGENT_STATE_INVALID) {
        Log::Warning("navigation: agent \"" + agent.object().name() +
                     "\" is not on the navigation mesh");
    }
    if (agent.state_ != NavAgent::State::kIdle) {
        RequestPath(agent);
    }
}

bool NavWorld::SettingsUsable(NavAgent& agent) {
    if (const char* bad = BadSetting(agent)) {
        if (!agent.reportedBadSettings_) {
            Log::Warning("navigation: agent \"" + agent.object().name() + "\" has a bad " + bad +
                         "; it keeps its last good settings");
        }
        agent.reportedBadSettings_ = true;
        return false;
    }
    agent.reportedBadSettings_ = false;
    return true;
}

void NavWorld::SyncSettings(NavAgent& agent) {
    const dtCrowdAgent& crowdAgent = *crowd_->Find(agent.slot_);
    const std::optional<float> left = RemainingToEnd(crowdAgent);
    const bool approaching =
        agent.state_ == NavAgent::State::kMoving && left && *left <= kFinalApproach;
    // At rest it keeps separation but goes without velocity sampling: wanting no velocity, it
    // picks none anyway, and the sampling was a third of the crowd's time.
    const bool resting = agent.state_ == NavAgent::State::kIdle;
    const unsigned char flags =
        approaching ? kUpdateFlags & ~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION)
        : resting   ? kUpdateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE
                    : kUpdateFlags;
    const dtCrowdAgentParams& now = crowdAgent.params;
    if (now.radius == agent.radius && now.height == agent.height &&
        now.maxAcceleration == agent.acceleration && now.maxSpeed == agent.speed &&
        now.updateFlags == flags) {
        return;
    }
    if (SettingsUsable(agent)) {
        dtCrowdAgentParams params = CrowdParams(agent);
        params.updateFlags = flags;
        crowd_->detour().updateAgentParameters(agent.slot_.index, &params);
    }
}

void NavWorld::RequestPath(NavAgent& agent) {
    const dtCrowdAgent* a = crowd_->Find(agent.slot_);
    if (!a) {
        return;  // asks when it joins
    }
    dtCrowd& crowd = crowd_->detour();
    const Vector3 d = agent.destination_;
    const float target[3] = {d.x, d.y + surfaceOffset(), d.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (a->state != DT_CROWDAGENT_STATE_INVALID) {
        crowd.getNavMeshQuery()->findNearestPoly(target, kDestinationSearch, crowd.getFilter(0),
                                                 &ref, nearest);
    }
    if (!ref || !crowd.requestMoveTarget(agent.slot_.index, ref, nearest)) {
        agent.pathStatus_ = NavPathStatus::kNone;
        Rest(agent, INFINITY);
        return;
    }
    agent.state_ = NavAgent::State::kPending;
}

void NavWorld::StopInCrowd(const NavAgent& agent) {
    dtCrowdAgent* a = crowd_->Find(agent.slot_);
    if (!a) {
        return;
    }
    // resetMoveTarget alone would slow down over many frames.
    crowd_->detour().resetMoveTarget(agent.slot_.index);
    for (float* v : {a->vel, a->nvel, a->dvel}) {
        v[0] = v[1] = v[2] = 0;
    }
}

void NavWorld::Rest(NavAgent& agent, float remaining) {
    StopInCrowd(agent);
    agent.Settle(remaining);
}

void NavWorld::Follow(NavAgent& agent, float dt) {
    const dtCrowdAgent* a = crowd_->Find(agent.slot_);
    if (!a || a->state == DT_CROWDAGENT_STATE_INVALID) {
        return;
    }
    Transform& t = agent.transform();
    t.setPosition({a->npos[0], a->npos[1] - surfaceOffset(), a->npos[2]});
    agent.placed_ = t.position();
    agent.velocity_ = ToVector(a->vel);
    if (agent.updateRotation) {
        Turn(agent, agent.velocity_, dt);
    }
    UpdateState(agent);
}

void NavWorld::UpdateState(NavAgent& agent) {
    using State = NavAgent::State;
    if (agent.state_ == State::kIdle) {
        return;
    }
    const dtCrowdAgent& a = *crowd_->Find(agent.slot_);
    switch (a.targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            agent.state_ = State::kPending;
            return;
        case DT_CROWDAGENT_TARGET_VALID:
            break;
        default:  // failed
            agent.pathStatus_ = NavPathStatus::kNone;
            Rest(agent, INFINITY);
            return;
    }
    agent.state_ = State::kMoving;
    agent.pathStatus_ = a.partial ? NavPathStatus::kPartial : NavPathStatus::kComplete;
    const std::optional<float> left = RemainingToEnd(a);
    if (left && *left <= std::max(agent.stoppingDistance, kArrivalDistance)) {
        Rest(agent, *left);
    }
}

float NavWorld::PathRemaining(const NavAgent& agent) const {
    const dtCrowdAgent* a = crowd_->Find(agent.slot_);
    assert(a && "an agent with a path is in the crowd");
    const dtPathCorridor& corridor = a->corridor;
    float corners[kMaxCorners * 3];
    int count = 0;
    crowd_->detour().getNavMeshQuery()->findStraightPath(
        a->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), corners,
        nullptr, nullptr, &count, kMaxCorners);
    return Length(corners, count);
}

}  // namespace sk
