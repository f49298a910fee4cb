/*
 * Carries a hit on the player from the armour reduction through the health record to the number,
 * the bar and, at zero, the death steps. Damage only adjusts the amount and OnPlayerDamaged does
 * the rest, so a direct call to the latter skips the reduction. The record exists only once
 * OnCreate has run, which is why the methods that change it test for it first. Each change to it
 * is followed by ShowHealth, which keeps the bar and label in step.
 */
#include "game/player/player_health.h"

#include <string>

#include "engine/physics/character_mover.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"
#include "game/flow/vibration_gate.h"
#include "game/player/player_armor_controller.h"
#include "game/player/player_shoot.h"
#include "game/presentation/damage_pop_up_static.h"

namespace skirmish {
namespace {

constexpr float kPopupRise = 0.5f;  // the damage number starts this far above the feet

// Accepts null, so a player without one of the parts still gets through the remaining death steps.
template <class T>
void SwitchOff(T* component) {
    if (component) {
        component->setEnabled(false);
    }
}

}  // namespace

void PlayerHealth::OnCreate() {
    // Must come before ShowHealth, which uses the record without testing it.
    _healthSystem = std::make_unique<HealthSystem>(_startHealth);
    ShowHealth();
    if (sk::Text* label = maxHealthText.get()) {
        std::string maximum = "/";
        maximum += std::to_string(_healthSystem->HealthMax());
        label->setText(maximum);
    }
    playerArmorController = object().GetComponentInChildren<PlayerArmorController>(true);
    playerAnim = object().GetComponent<PlayerAnimations>();
    playerMovementController = object().GetComponent<PlayerMovementController>();
}

// The bar's maximum first, so a raised value is not clamped to the old one.
void PlayerHealth::ShowHealth() {
    if (sk::Slider* bar = health_slider.get()) {
        bar->setMaxValue(static_cast<float>(_healthSystem->HealthMax()));
        bar->setValue(static_cast<float>(_healthSystem->Health()));
    }
    if (sk::Text* label = healthText.get()) {
        label->setText(std::to_string(_healthSystem->Health()));
    }
}

void PlayerHealth::Damage(int damageAmount) {
    const PlayerArmorController* armor = playerArmorController.get();
    if (armor && (armor->armorWeared || armor->isArmoredPlayer)) {
        // A hit of 10 lands as 7. Worn pieces and starting armour do not add up: either or both
        // take the reduction once.
        damageAmount -= kArmorReduction;
    }
    OnPlayerDamaged(damageAmount);
}

// Bullet::Hit uses this form only on targets tagged as enemies, so its hits on the player tag
// arrive through the one-argument Damage.
void PlayerHealth::Damage(int, bool) {}

bool PlayerHealth::IsDead() const {
    // Before the record exists the player counts as not dead, and CheckFullHP likewise answers
    // false.
    return _healthSystem && _healthSystem->IsDead();
}

void PlayerHealth::Heal(int healAmount) {
    if (!_healthSystem) {
        return;
    }
    _healthSystem->Heal(healAmount);
    ShowHealth();
}

bool PlayerHealth::CheckFullHP() const {
    return _healthSystem && _healthSystem->Health() == _healthSystem->HealthMax();
}

void PlayerHealth::AddMaxHealth(int healthAmount) {
    if (!_healthSystem) {
        return;
    }
    // A player at 60 of 100 given 20 goes to 80 of 120, so the missing 40 points stay missing.
    _healthSystem->IncreaseMaxHealth(healthAmount);
    ShowHealth();
}

void PlayerHealth::OnPlayerDamaged(int damageAmount) {
    // Tested before the vibration and the number, so hits on a dead player give no feedback
    // either.
    if (!_healthSystem || _healthSystem->IsDead()) {
        return;
    }
    VibrationGate::Vibrate(kHitVibrationMs);
    _healthSystem->Damage(damageAmount);
    if (DamagePopUpStatic* popups = DamagePopUpStatic::instance.get()) {
        // Shows the amount after the armour reduction, so an armoured player hit for 10 sees 7.
        popups->Create(transform().position() + sk::Vector3{0, kPopupRise, 0}, damageAmount, false);
    }
    ShowHealth();
    // The record was alive at the top of this method, so being dead here means this very hit
    // killed. The bar has already been redrawn at zero.
    if (_healthSystem->IsDead()) {
        if (PlayerAnimations* animations = playerAnim.get()) {
            animations->DeathAnimation();
        }
        AfterDeath();
    }
}

void PlayerHealth::AfterDeath() {
    // The parts are switched off before the level-ended test, so a player who dies after winning
    // still stops moving and shooting.
    SwitchOff(playerMovementController.get());
    SwitchOff(object().GetComponent<sk::CharacterMover>());
    SwitchOff(object().GetComponentInChildren<PlayerShoot>(true));
    SwitchOff(object().GetComponentInChildren<sk::Canvas>(true));
    // A stray round or a bomb during the win dance must not fail a level already won.
    const UISecondManager* director = UISecondManager::instance.get();
    if (director && director->isLevelEnded) {
        return;
    }
    if (UIManager* flow = UIManager::Instance.get()) {
        flow->LevelFailed();
    }
}

void PlayerHealth::Describe(sk::Schema<PlayerHealth>& s) {
    s.Field("health_slider", &PlayerHealth::health_slider);
    s.Field("_startHealth", &PlayerHealth::_startHealth);
    s.Field("healthText", &PlayerHealth::healthText);
    s.Field("maxHealthText", &PlayerHealth::maxHealthText);

    // Damage is overloaded, and the cast picks the one-argument form; without it the compiler
    // could not tell which one is meant.
    s.Method("Damage", static_cast<void (PlayerHealth::*)(int)>(&PlayerHealth::Damage));
    s.Method("Heal", &PlayerHealth::Heal);
    s.Method("AddMaxHealth", &PlayerHealth::AddMaxHealth);
    s.Method("OnPlayerDamaged", &PlayerHealth::OnPlayerDamaged);
    s.Method("AfterDeath", &PlayerHealth::AfterDeath);
}

}  // namespace skirmish
