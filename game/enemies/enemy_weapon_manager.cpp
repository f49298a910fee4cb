/*
 * Keeps the guns an opponent has held in collected_guns, oldest first, with the newest in use.
 * Creation adds the starting pistol; ChangeTheGun clones a further gun, poses it and hands over to
 * ChangeWeaponByIndex, which switches the others off and arms EnemyShooting with the last entry.
 * Earlier guns stay in the list, switched off.
 */
#include "game/enemies/enemy_weapon_manager.h"

#include "engine/content/clone.h"
#include "game/items/gun_pickable.h"

namespace skirmish {
void EnemyWeaponManager::OnCreate() {
    AddGunToInventory();
}

void EnemyWeaponManager::AddGunToInventory() {
    const sk::ObjectTemplate* pistol = pistol_default_gun.get();
    if (!pistol) {
        return;
    }
    sk::SceneObject* gun = HoldStartingGun(*pistol, transform());
    // Listed like a later gun, so ChangeWeaponByIndex can switch it off when another is taken.
    collected_guns.push_back(gun);
    const auto* held = gun->GetComponent<GunPickable>();
    if (EnemyShooting* shooting = enemyShooting.get(); shooting && held) {
        ArmWith(*shooting, *held, false);
    }
}

void EnemyWeaponManager::ChangeTheGun(sk::SceneObject& gun) {
    // The opponent holds a copy; the steps below work on that and not on the gun passed in.
    sk::SceneObject* clone = sk::Clone(gun, &transform());
    gun_created = clone;
    auto* held = clone->GetComponent<GunPickable>();
    if (held) {
        held->TakeOffTheGround();
    }
    collected_guns.push_back(clone);
    clone->transform().setLocalScale(sk::Vector3::one() * kHeldGunScale);
    // Off while it is being posed; ChangeWeaponByIndex turns it on.
    clone->SetActive(false);
    if (held) {
        held->SwitchOffVolume();
    }
    if (held && held->gunSo) {
        HandleRotationAndPositionForGun(*held->gunSo);
    }
    ChangeWeaponByIndex();
}

void EnemyWeaponManager::HandleRotationAndPositionForGun(const GunSO& gunSoForThisObject) {
    if (sk::SceneObject* gun = gun_created.get()) {
        gun->transform().setLocalPosition(gunSoForThisObject.gunPosition);
        gun->transform().setLocalEulerAngles(gunSoForThisObject.gunRotation);
    }
}

void EnemyWeaponManager::ChangeWeaponByIndex() {
    for (const sk::Ref<sk::SceneObject>& gun : collected_guns) {
        // A gun destroyed meanwhile stays in the list as an empty reference and is skipped.
        if (gun) {
            gun->SetActive(false);
        }
    }
    // The newest is simply the last entry, so ChangeTheGun must add its clone before calling this.
    sk::SceneObject* newest = collected_guns.empty() ? nullptr : collected_guns.back().get();
    if (!newest) {
        return;
    }
    newest->SetActive(true);
    const auto* held = newest->GetComponent<GunPickable>();
    EnemyShooting* shooting = enemyShooting.get();
    if (!held || !shooting) {
        return;
    }
    ArmWith(*shooting, *held, true);
}

void EnemyWeaponManager::Describe(sk::Schema<EnemyWeaponManager>& s) {
    s.Field("pistol_default_gun", &EnemyWeaponManager::pistol_default_gun).Required();
    s.Field("enemyShooting", &EnemyWeaponManager::enemyShooting).Required();
}

}  // namespace skirmish
