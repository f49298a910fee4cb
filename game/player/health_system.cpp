/*
 * Does the integer arithmetic behind hit points, capping gains at the maximum and stopping losses
 * at zero.
 */
#include "game/player/health_system.h"

#include <algorithm>

namespace skirmish {

HealthSystem::HealthSystem(int healthMax)
    : health(healthMax), healthMax(healthMax), isDead(false) {}

float HealthSystem::GetHealthPercent() const {
    // Converted before dividing, since integer division would turn 25 of 100 into 0.
    return static_cast<float>(health) / static_cast<float>(healthMax);
}

void HealthSystem::Damage(int damageAmount) {
    health -= damageAmount;
    if (health <= 0) {
        health = 0;
        isDead = true;
    }
}

void HealthSystem::Heal(int healAmount) {
    health = std::min(healthMax, health + healAmount);
}

void HealthSystem::IncreaseMaxHealth(int increaseAmount) {
    // Raised first so the cap below uses it: 100 of 100 plus 20 becomes 120 of 120.
    healthMax += increaseAmount;
    health = std::min(healthMax, health + increaseAmount);
}

}  // namespace skirmish
