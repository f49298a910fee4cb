/*
 * Keeps the agent's side of a walk, while NavWorld does the searching and the crowd work. A new
 * destination makes the agent pending, and Settle puts it at rest. The world is known only between
 * OnEnabled and OnDisabled; a destination given outside that time is just recorded as pending.
 */
#include "engine/nav/nav_agent.h"

#include "engine/nav/nav_world.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

// A destination this close to the agent means "stop here".
constexpr float kStopRadius = 0.01f;

}  // namespace

void NavAgent::SetDestination(Vector3 target) {
    if (destinationSet_ && state_ != State::kIdle && target == destination_) {
        return;  // already on the way there: a new search would only cost time
    }
    destination_ = target;
    destinationSet_ = true;
    // Clears the last search's result, so an old kNone is not read as the answer for the new
    // target.
    pathStatus_ = NavPathStatus::kComplete;
    if (Distance(target, transform().position()) <= kStopRadius) {
        Settle(0);
        if (world_) {
            // Settle changes only this object's fields, so the crowd has to be told separately.
            world_->StopInCrowd(*this);
        }
        return;
    }
    state_ = State::kPending;
    if (world_) {
        world_->RequestPath(*this);
    }
}

float NavAgent::remainingDistance() const {
    switch (state_) {
        case State::kPending:
            return Distance(transform().position(), destination_);
        case State::kMoving:
            // Needs world_, so kMoving must not outlast OnDisabled, which clears it.
            return world_->PathRemaining(*this);
        case State::kIdle:
            break;
    }
    return remaining_;
}

void NavAgent::Settle(float remaining) {
    state_ = State::kIdle;
    remaining_ = remaining;
    velocity_ = Vector3::zero();
}

void NavAgent::Describe(Schema<NavAgent>& s) {
    s.Field("speed", &NavAgent::speed).Min(0);
    s.Field("acceleration", &NavAgent::acceleration).Min(0);
    s.Field("angularSpeed", &NavAgent::angularSpeed).Min(0);
    s.Field("stoppingDistance", &NavAgent::stoppingDistance).Min(0);
    s.Field("radius", &NavAgent::radius).Min(0);
    s.Field("height", &NavAgent::height).Above(0);
    s.Field("updateRotation", &NavAgent::updateRotation);
}

void NavAgent::OnEnabled() {
    // A target given before enabling is kept.
    if (!destinationSet_) {
        destination_ = transform().position();
    }
    world_ = &engine().Service<NavWorld>();
    world_->Register(*this);
}

void NavAgent::OnDisabled() {
    world_->Unregister(*this);
    world_ = nullptr;
}

}  // namespace sk
