/*
 * Passes damage, healing and the death question on to the EnemyHealth found on the same object at
 * creation, and keeps no health of its own. While that component is absent, damage and healing do
 * nothing. Creation also copies the scene director's way points, but just for an opponent that was
 * given none.
 */
#include "game/enemies/enemy_controller.h"

#include "engine/scene/scene_object.h"
#include "game/enemies/enemy_health.h"
#include "game/flow/ui_second_manager.h"

namespace skirmish {

void EnemyController::OnCreate() {
    enemyHealth = object().GetComponent<EnemyHealth>();
    if (WayPoints.empty()) {
        if (const UISecondManager* director = UISecondManager::instance.get()) {
            WayPoints = director->wayPoints;
        }
    }
}

void EnemyController::Damage(int damageAmount) {
    if (EnemyHealth* health = enemyHealth.get()) {
        health->OnEnemyDamaged(damageAmount);
    }
}

void EnemyController::Damage(int damageAmount, bool isPlayerKilledMe) {
    if (EnemyHealth* health = enemyHealth.get()) {
        health->OnEnemyDamaged(damageAmount, isPlayerKilledMe);
    }
}

bool EnemyController::IsDead() const {
    const EnemyHealth* health = enemyHealth.get();
    // With no health component the answer is false, so such an opponent counts as alive.
    return health && health->IsDead();
}

void EnemyController::Heal(int healAmount) {
    if (EnemyHealth* health = enemyHealth.get()) {
        health->AddHealth(healAmount);
    }
}

void EnemyController::Describe(sk::Schema<EnemyController>& s) {
    s.Field("WayPoints", &EnemyController::WayPoints);
    s.Field("circleAroundEnemy", &EnemyController::circleAroundEnemy);
}

}  // namespace skirmish
