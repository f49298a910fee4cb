// What every opponent state finds from the model that carries the AnimationController: the
// finder, the agent and the controller on it or above, and the distances it measures.
#pragma once

#include "engine/anim/animation_controller.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/enemies/enemy_target_finder.h"

namespace skirmish::enemy_state {

inline EnemyTargetFinder* Finder(const sk::AnimationController& model) {
    return model.object().GetComponentInParent<EnemyTargetFinder>();
}

inline sk::NavAgent* Agent(const sk::AnimationController& model) {
    return model.object().GetComponentInParent<sk::NavAgent>();
}

inline sk::Transform* TargetOf(const sk::Ref<EnemyTargetFinder>& finder) {
    const EnemyTargetFinder* f = finder.get();
    return f ? f->foundedTarget.get() : nullptr;
}

// From the model, the straight distance the states compare with their ranges.
inline float DistanceTo(const sk::AnimationController& model, const sk::Transform& target) {
    return sk::Distance(target.position(), model.transform().position());
}

// Stopping is heading for where it stands.
inline void Stop(sk::NavAgent* agent) {
    if (agent) {
        agent->SetDestination(agent->transform().position());
    }
}

// At the end of its walk, or with nowhere it could walk to: waiting would last for ever.
inline bool Arrived(const sk::NavAgent& agent) {
    return agent.pathStatus() == sk::NavPathStatus::kNone ||
           agent.remainingDistance() <= agent.stoppingDistance;
}

}  // namespace skirmish::enemy_state
