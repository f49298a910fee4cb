// An opponent's hand, on the model object under which its guns hang. It gives the opponent its
// starting gun when created and takes every gun the opponent walks over: the newest is always the
// one in hand, and the firing component is pointed at its definition, muzzle and interval. No
// choice, no duplicates, no bonus. The starting gun leaves the firing component's interval as
// that component took it when created: created first (it sits on the model, above the hand),
// it takes its own authored definition's.
#pragma once

#include <vector>

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/enemy_shooting.h"
#include "game/player/gun_so.h"

namespace skirmish {

class EnemyWeaponManager : public sk::Component {
  public:
    static constexpr float kHeldGunScale = 0.75f;  // a picked-up gun in the hand

    std::vector<sk::Ref<sk::SceneObject>> collected_guns;  // in order received; the last in hand
    sk::Ref<sk::ObjectTemplate> pistol_default_gun;        // a gun pickup template
    sk::Ref<EnemyShooting> enemyShooting;                  // fed by the gun in hand
    sk::Ref<sk::SceneObject> gun_created;                  // the latest pickup's clone

    void OnCreate() override;

    // The starting gun, placed by its template alone.
    void AddGunToInventory();
    // Takes `gun`, a gun pickup's own object, into the hand and uses it.
    void ChangeTheGun(sk::SceneObject& gun);
    void HandleRotationAndPositionForGun(const GunSO& gunSoForThisObject);
    // Puts the newest gun in hand.
    void ChangeWeaponByIndex();

    static void Describe(sk::Schema<EnemyWeaponManager>& s);
};

}  // namespace skirmish
