/*
 * Counts time in the state and raises the walking flag after the pause, while the same update
 * compares the target's distance with chaseRange to drive the chasing flag.
 */
#include "game/enemies/states/enemy_idle_state.h"

#include "engine/core/time.h"
#include "game/enemies/states/enemy_state_parts.h"
#include "game/tag_manager.h"

namespace skirmish {

void EnemyIdleState::OnStateEnter(sk::AnimationController& animator) {
    // The timer is a member and outlives the visit; without the reset a second visit would begin
    // with its pause already spent.
    timer = 0;
    if (!enemyTargetFinder) {
        enemyTargetFinder = enemy_state::Finder(animator);
    }
    targetEnemy = enemy_state::TargetOf(enemyTargetFinder);
}

void EnemyIdleState::OnStateUpdate(sk::AnimationController& animator) {
    timer += sk::Time::deltaTime();
    if (timer > kPauseSeconds) {
        animator.SetBool(TagManager::WALKING_BOOL_ANIM, true);
    }
    const sk::Transform* target = targetEnemy.get();
    // Only a missing target lowers the flag; one that is present but out of range leaves it as it
    // was.
    if (!target) {
        animator.SetBool(TagManager::CHASING_BOOL_ANIM, false);
    } else if (enemy_state::DistanceTo(animator, *target) < chaseRange) {
        animator.SetBool(TagManager::CHASING_BOOL_ANIM, true);
    }
}

void EnemyIdleState::Describe(sk::RecordSchema<EnemyIdleState>& s) {
    s.Field("chaseRange", &EnemyIdleState::chaseRange);
}

}  // namespace skirmish
