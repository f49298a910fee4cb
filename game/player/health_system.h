// Hit points of one fighter or breakable thing. A plain record owned by a single component
// (the player, an opponent, a box); nothing else writes it. Once dead it stays dead: a box that
// respawns builds a new record instead.
#pragma once

namespace skirmish {

class HealthSystem {
  public:
    // Starts at full health and alive.
    explicit HealthSystem(int healthMax);

    int HealthMax() const { return healthMax; }
    int Health() const { return health; }
    bool IsDead() const { return isDead; }
    void SetIsDead(bool dead) { isDead = dead; }

    // A fraction from 0 to 1 (25 of 100 gives 0.25).
    float GetHealthPercent() const;

    // Health never goes below 0 here; reaching 0 marks the record dead. Neither the amount's
    // sign nor an earlier death is checked, so a negative amount heals past the maximum.
    void Damage(int damageAmount);
    // Up to the maximum; a dead record gains health but stays dead.
    void Heal(int healAmount);
    // Raises the maximum and gives the same amount of health, within the new maximum.
    void IncreaseMaxHealth(int increaseAmount);

  private:
    int health;
    int healthMax;
    bool isDead;
};

}  // namespace skirmish
