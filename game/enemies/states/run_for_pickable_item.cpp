/*
 * Sends the agent to the item targeted on entry and keeps checking that the finder still points at
 * something worth running for. The destination is set on entry alone; updates only decide when to
 * ask for idle, either because of what the target has become or because of the agent's path.
 */
#include "game/enemies/states/run_for_pickable_item.h"

#include "game/enemies/enemy_health.h"
#include "game/enemies/states/enemy_state_parts.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

// Tells an opponent from an item by a health component on the target's own object; parents are not
// searched.
bool IsOpponent(const sk::Transform& target) {
    return target.object().GetComponent<EnemyHealth>() != nullptr;
}

}  // namespace

void RunForPickableItem::OnStateEnter(sk::AnimationController& animator) {
    if (!enemyTargetFinder) {
        enemyTargetFinder = enemy_state::Finder(animator);
        agent = enemy_state::Agent(animator);
    }
    targetEnemy = enemy_state::TargetOf(enemyTargetFinder);
    const sk::Transform* target = targetEnemy.get();
    if (!target || IsOpponent(*target)) {
        animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
    } else if (sk::NavAgent* a = agent.get()) {
        a->SetDestination(target->position());
    }
}

void RunForPickableItem::OnStateUpdate(sk::AnimationController& animator) {
    // This tests the reference kept from entry or the previous update. If the refresh below finds
    // no target, the idle request for that comes one update later.
    if (!targetEnemy) {
        animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
        return;
    }
    targetEnemy = enemy_state::TargetOf(enemyTargetFinder);
    const sk::Transform* target = targetEnemy.get();
    if (target && IsOpponent(*target)) {
        animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
        return;
    }
    sk::NavAgent* a = agent.get();
    if (!a || a->pathStatus() == sk::NavPathStatus::kNone ||
        a->remainingDistance() < a->stoppingDistance) {
        enemy_state::Stop(a);
        animator.SetTrigger(TagManager::GO_IDLE_TRIGGER);
    }
}

}  // namespace skirmish
