// The player's health: the record, the bar and labels on the character's own canvas, a number
// and a short vibration for each hit, and the death that hands over to the level-failed flow.
// Worn armour (or a character armoured from the start) takes 3 points off every hit.
#pragma once

#include <memory>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/player/health_system.h"
#include "game/player/i_damagable.h"
#include "game/player/player_animations.h"
#include "game/player/player_movement_controller.h"

namespace skirmish {

class PlayerArmorController;

class PlayerHealth : public sk::Component, public IDamagable {
  public:
    static constexpr int kArmorReduction = 3;  // points off each hit; no lower bound
    static constexpr int kHitVibrationMs = 10;

    std::unique_ptr<HealthSystem> _healthSystem;  // made when created
    sk::Ref<sk::Slider> health_slider;
    int _startHealth = 100;  // starting and first maximum health
    sk::Ref<sk::Text> healthText;
    sk::Ref<sk::Text> maxHealthText;  // "/" and the starting maximum; armour leaves it as it was
    sk::Ref<PlayerAnimations> playerAnim;                        // on the same object
    sk::Ref<PlayerMovementController> playerMovementController;  // on the same object
    sk::Ref<PlayerArmorController> playerArmorController;        // on the object or below it

    void OnCreate() override;

    void Damage(int damageAmount) override;
    // The player takes no kill-credited hits: nothing happens.
    void Damage(int damageAmount, bool isPlayerKilledMe) override;
    bool IsDead() const override;
    void Heal(int healAmount) override;

    bool CheckFullHP() const;
    void AddMaxHealth(int healthAmount);
    // A hit that reaches a player already dead changes nothing: the death, and the defeat
    // screen it schedules, happen once.
    void OnPlayerDamaged(int damageAmount);
    void AfterDeath();

    static void Describe(sk::Schema<PlayerHealth>& s);

  private:
    void ShowHealth();
};

}  // namespace skirmish
