// What bullets, bombs and heal pickups act on, and what an attacking opponent asks about its
// target. Components implement it next to sk::Component; callers find it with
// GetComponent<IDamagable>() on the object they touched (or GetComponentInParent from a part).
#pragma once

namespace skirmish {

class IDamagable {
  public:
    virtual ~IDamagable() = default;

    virtual void Damage(int damageAmount) = 0;
    // isPlayerKilledMe: the hit came from the player, who is credited with a kill it causes.
    virtual void Damage(int damageAmount, bool isPlayerKilledMe) = 0;
    virtual bool IsDead() const = 0;
    virtual void Heal(int healAmount) = 0;
};

}  // namespace skirmish
