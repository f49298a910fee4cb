/*
 * Raises and lowers the animator's parameters for an opponent that stands and fires. Entering
 * takes the target and its damage interface and switches the firing component on; each update
 * turns the target's state and distance into flags and triggers; leaving switches the firing
 * component off again. Nothing here aims or shoots, so the enable and disable calls must stay
 * paired.
 */
#include "game/enemies/states/enemy_attacking_to_player.h"

#include "game/enemies/states/enemy_state_parts.h"
#include "game/tag_manager.h"

namespace skirmish {

void EnemyAttackingToPlayer::OnStateEnter(sk::AnimationController& animator) {
    // The finder alone guards both lookups: once it is found neither is repeated, and while it is
    // missing both run again on every entry.
    if (!enemyTargetFinder) {
        enemyShooting = animator.object().GetComponentInChildren<EnemyShooting>(true);
        enemyTargetFinder = enemy_state::Finder(animator);
    }
    targetEnemy = enemy_state::TargetOf(enemyTargetFinder);
    const sk::Transform* target = targetEnemy.get();
    // Searched upwards, so the part that takes damage may sit on a parent of the targeted
    // transform.
    damagable_ = target ? target->object().GetComponentInParent<IDamagable>() : nullptr;
    if (EnemyShooting* shooting = enemyShooting.get()) {
        shooting->setEnabled(true);
    }
}

void EnemyAttackingToPlayer::OnStateUpdate(sk::AnimationController& animator) {
    const sk::Transform* target = targetEnemy.get();
    const IDamagable* damagable = damagable_.get();
    // Nothing to fight: standing here would last until the next hit, so it stands down.
    if (!target || !damagable) {
        animator.SetBool(TagManager::CHASING_BOOL_ANIM, false);
        animator.SetBool(TagManager::SHOOTING_BOOL_ANIM, false);
        animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
        return;
    }
    if (damagable->IsDead()) {
        animator.SetBool(TagManager::SHOOTING_BOOL_ANIM, false);
        animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
    }
    // With chaseRange at 2, a distance of 2.5 swaps shooting for chasing, 1 changes nothing, and
    // 0.2 fires the flee trigger.
    const float d = enemy_state::DistanceTo(animator, *target);
    if (d > chaseRange) {
        animator.SetBool(TagManager::SHOOTING_BOOL_ANIM, false);
        animator.SetBool(TagManager::CHASING_BOOL_ANIM, true);
    }
    if (d < kTooCloseDistance) {
        animator.SetTrigger(TagManager::RUN_AND_SEARCH_TRIGGER);
    }
}

void EnemyAttackingToPlayer::OnStateExit(sk::AnimationController&) {
    if (EnemyShooting* shooting = enemyShooting.get()) {
        shooting->setEnabled(false);
    }
}

void EnemyAttackingToPlayer::Describe(sk::RecordSchema<EnemyAttackingToPlayer>& s) {
    s.Field("chaseRange", &EnemyAttackingToPlayer::chaseRange);
}

}  // namespace skirmish
