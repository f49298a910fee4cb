// A gun lying in the arena, or held: a held gun is a clone of its pickup with the spin, the
// ground marker and the pickup volume switched off. On contact the fighter's tag decides: the
// player takes it into its inventory, an opponent into its hand, a boss destroys it.
#pragma once

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/player/gun_so.h"
#include "game/player/i_pickable.h"

namespace sk {
class BoxCollider;
class Collider;
}  // namespace sk

namespace skirmish {

class GunPickable : public sk::Component, public IPickable {
  public:
    sk::Ref<GunSO> gunSo;
    sk::Ref<sk::Transform> bulletSpawnPosition;  // the muzzle, used once the gun is held
    int GunPowerOrder = 0;                       // equal values are the same kind of gun
    sk::Ref<sk::SceneObject> basicZoneWhite;     // the ground marker while it lies in the arena

    void OnCreate() override;
    void OnVolumeEnter(sk::Collider& other) override;

    void Picked() override;
    void MoveBakAlittle() override;
    void DeActivateThisGun();
    // Taken into a hand: the pickup volume off, and a gun walked over stops spinning and loses
    // its ground marker too.
    void SwitchOffVolume();
    void TakeOffTheGround();

    static void Describe(sk::Schema<GunPickable>& s);

  private:
    void UseUp();  // collider off, object deactivated
    sk::BoxCollider* Volume() const;
};

// Points a firing component, the player's or an opponent's, at a held gun: its muzzle and
// definition and, with `interval`, the definition's fire interval.
template <class Shooter>
void ArmWith(Shooter& shooter, const GunPickable& gun, bool interval) {
    shooter.spawnPosition = gun.bulletSpawnPosition;
    shooter.gunSO = gun.gunSo;
    if (const GunSO* definition = gun.gunSo.get(); definition && interval) {
        shooter.DelayTime = definition->fireRate;
    }
}

// A hand's starting gun: `pistol` cloned under `hand`, its pickup volume off, active.
sk::SceneObject* HoldStartingGun(const sk::ObjectTemplate& pistol, sk::Transform& hand);

}  // namespace skirmish
