/*
 * Sends the agent to one randomly drawn way point and watches for a target on the way. Entering
 * chooses the list, draws the point and sets the destination; each update renews that destination
 * and reads the finder's target again. Reaching the point lowers the walking flag, while a near
 * target swaps walking for chasing. Leaving halts the agent.
 */
#include "game/enemies/states/enemy_patrolling_state.h"

#include "engine/core/random.h"
#include "game/enemies/states/enemy_state_parts.h"
#include "game/flow/ui_second_manager.h"
#include "game/tag_manager.h"

namespace skirmish {

void EnemyPatrollingState::OnStateEnter(sk::AnimationController& animator) {
    if (!enemyController) {
        enemyController = animator.object().GetComponentInParent<EnemyController>();
        enemyTargetFinder = enemy_state::Finder(animator);
        agent = enemy_state::Agent(animator);
    }
    const EnemyController* controller = enemyController.get();
    const UISecondManager* director = UISecondManager::instance.get();
    // The opponent's own points win over the director's. The list is copied, so a change at its
    // source shows only on the next entry, and with neither source the list from the last visit
    // stays.
    if (controller && !controller->WayPoints.empty()) {
        wayPoints = controller->WayPoints;
    } else if (director) {
        wayPoints = director->wayPoints;
    }
    targetEnemy = enemy_state::TargetOf(enemyTargetFinder);
    if (wayPoints.empty()) {
        return;  // a level without way points: nowhere to walk
    }
    // The index is used unchecked, which relies on the upper bound being excluded: four points
    // give 0 to 3.
    const int index = sk::Random::Range(0, static_cast<int>(wayPoints.size()));
    if (const sk::Transform* point = wayPoints[static_cast<size_t>(index)].get()) {
        targetPatrolingPos = point->position();
    }
    if (sk::NavAgent* a = agent.get()) {
        a->SetDestination(targetPatrolingPos);
    }
}

void EnemyPatrollingState::OnStateUpdate(sk::AnimationController& animator) {
    targetEnemy = enemy_state::TargetOf(enemyTargetFinder);
    sk::NavAgent* a = agent.get();
    // Arrival is tested before the target, so an update that ends the walk never asks to chase. A
    // missing agent counts as arrived, since it could never get there.
    if (!a || enemy_state::Arrived(*a)) {
        animator.SetBool(TagManager::WALKING_BOOL_ANIM, false);
        return;
    }
    a->SetDestination(targetPatrolingPos);
    const sk::Transform* target = targetEnemy.get();
    if (target && enemy_state::DistanceTo(animator, *target) < chaseRange) {
        animator.SetBool(TagManager::WALKING_BOOL_ANIM, false);
        animator.SetBool(TagManager::CHASING_BOOL_ANIM, true);
    }
}

void EnemyPatrollingState::OnStateExit(sk::AnimationController&) {
    // The agent would otherwise keep walking to the way point during the next state.
    enemy_state::Stop(agent.get());
}

void EnemyPatrollingState::Describe(sk::RecordSchema<EnemyPatrollingState>& s) {
    s.Field("chaseRange", &EnemyPatrollingState::chaseRange);
}

}  // namespace skirmish
