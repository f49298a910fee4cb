/*
 * Keeps the agent heading for the finder's current target and decides when the chase ends. The
 * target is read again on every update, so the chase switches over when the finder changes its
 * mind. Distance then selects between firing, following on and dropping the chase, and leaving the
 * state halts the agent.
 */
#include "game/enemies/states/enemy_player_chasing_state.h"

#include "game/enemies/states/enemy_state_parts.h"
#include "game/player/i_pickable.h"
#include "game/tag_manager.h"

namespace skirmish {

void EnemyPlayerChasingState::OnStateEnter(sk::AnimationController& animator) {
    if (!enemyTargetFinder) {
        enemyTargetFinder = enemy_state::Finder(animator);
        agent = enemy_state::Agent(animator);
    }
    targetEnemy = enemy_state::TargetOf(enemyTargetFinder);
    const sk::Transform* target = targetEnemy.get();
    if (!target) {
        animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
    } else if (sk::NavAgent* a = agent.get()) {
        a->SetDestination(target->position());
    }
}

void EnemyPlayerChasingState::OnStateUpdate(sk::AnimationController& animator) {
    targetEnemy = enemy_state::TargetOf(enemyTargetFinder);
    const sk::Transform* target = targetEnemy.get();
    sk::NavAgent* a = agent.get();
    // A target no path leads to is as good as lost.
    if (!target || (a && a->pathStatus() == sk::NavPathStatus::kNone)) {
        GiveUp(animator);
        return;
    }
    // Within the stopping distance the destination is left alone, so an agent that has come close
    // enough is not sent off again.
    if (a && a->remainingDistance() > a->stoppingDistance) {
        a->SetDestination(target->position());
    }
    // With chaseRange at 1.5, a distance of 1.2 swaps chasing for shooting, 2 keeps following, and
    // 3 lowers the chasing flag without the idle trigger. An item at 1.2 changes nothing, so the
    // agent keeps running towards it.
    const float d = enemy_state::DistanceTo(animator, *target);
    if (d < chaseRange && !target->object().GetComponent<IPickable>()) {
        animator.SetBool(TagManager::SHOOTING_BOOL_ANIM, true);
        animator.SetBool(TagManager::CHASING_BOOL_ANIM, false);
    }
    if (d > kGiveUpDistance) {
        animator.SetBool(TagManager::CHASING_BOOL_ANIM, false);
    }
}

void EnemyPlayerChasingState::OnStateExit(sk::AnimationController&) {
    enemy_state::Stop(agent.get());
}

// The flag holds its value until it is lowered, so it is cleared along with firing the trigger.
void EnemyPlayerChasingState::GiveUp(sk::AnimationController& animator) {
    animator.SetBool(TagManager::CHASING_BOOL_ANIM, false);
    animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
}

void EnemyPlayerChasingState::Describe(sk::RecordSchema<EnemyPlayerChasingState>& s) {
    s.Field("chaseRange", &EnemyPlayerChasingState::chaseRange);
}

}  // namespace skirmish
