/*
 * Computes one flight point on entry, sends the agent there and polls until the walk is over. The
 * target is not followed afterwards, so its later moves do not bend the flight.
 */
#include "game/enemies/states/run_and_search_state.h"

#include "game/enemies/states/enemy_state_parts.h"
#include "game/tag_manager.h"

namespace skirmish {

void RunAndSearchState::OnStateEnter(sk::AnimationController& animator) {
    if (!enemyTargetFinder) {
        enemyTargetFinder = enemy_state::Finder(animator);
        agent = enemy_state::Agent(animator);
    }
    target = enemy_state::TargetOf(enemyTargetFinder);
    const sk::Transform* from = target.get();
    sk::NavAgent* a = agent.get();
    // A target can only have come through the finder, so testing it also covers the finder's
    // dereference below.
    if (from && a) {
        // A point in the world, not an offset from where it stands.
        const sk::Vector3 p = enemyTargetFinder->transform().position();
        // Standing at (5, 0, 2) with the target at (4.8, 0, 2) gives (0.6, 0, 0).
        a->SetDestination(kFlightScale * (p - from->position()));
    }
}

void RunAndSearchState::OnStateUpdate(sk::AnimationController& animator) {
    sk::NavAgent* a = agent.get();
    if (!a || enemy_state::Arrived(*a)) {
        // Stop accepts null, so a missing agent takes this branch too and still gets its idle
        // trigger.
        enemy_state::Stop(a);
        animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
    }
}

void RunAndSearchState::OnStateExit(sk::AnimationController&) {
    enemy_state::Stop(agent.get());
}

}  // namespace skirmish
