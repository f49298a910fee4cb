// The player's collected guns, on the hand object inside the character. Slot i of
// `collected_guns` belongs to the director's weapon button i. The level starts with the default
// pistol alone (equipped 0.5 s after the first frame); each gun picked up joins as a new slot,
// unless one of its kind (`GunPowerOrder`) is held already: then its damage becomes the
// director's `bonusDamage`. A new gun waits out of hand until its button is pressed.
#pragma once

#include <vector>

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/player/gun_so.h"
#include "game/player/player_shoot.h"

namespace skirmish {

class PlayerWeaponManager : public sk::Component {
  public:
    static constexpr float kDefaultGunDelay = 0.5f;  // seconds after the first frame
    static constexpr float kHeldGunScale = 0.75f;    // a picked-up gun in the hand

    std::vector<sk::Ref<sk::SceneObject>> collected_guns;  // in order of collection
    sk::Ref<sk::ObjectTemplate> pistol_default_gun;        // a gun pickup template
    sk::Ref<PlayerShoot> playerShoot;                      // re-armed on every change of gun
    sk::Ref<sk::SceneObject> gun_created;                  // the latest pickup's clone

    void OnFirstFrame() override;

    // Equips the default pistol: in hand at once, placed by its template alone.
    void AddGunToInventory();
    // Takes in `gun`, a gun pickup's own object.
    void AddGunToInventory(sk::SceneObject& gun);
    bool CheckIfAlreadyHaveThisGun(int gunPowerOrder) const;
    // Puts held gun `index` in the hand: every other held gun is put away.
    void ChangeWeaponByIndex(int index);
    void HandleRotationAndPositionForGun(const GunSO& gunSoForThisObject);

    static void Describe(sk::Schema<PlayerWeaponManager>& s);

  private:
    sk::TimedRoutine EquipDefaultGun();
};

}  // namespace skirmish
