/*
 * Guns enter `collected_guns` by two paths: the default pistol after a short wait, and pickups
 * through the overload that takes an object. Both append, and nothing here removes or reorders
 * entries, so an index stays with its gun. ChangeWeaponByIndex then activates one slot and arms
 * `playerShoot` with it. `gun_created` carries the newest pickup's clone to
 * HandleRotationAndPositionForGun, so it must be set before that call.
 */
#include "game/player/player_weapon_manager.h"

#include "engine/content/clone.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_store.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_second_manager.h"
#include "game/items/gun_pickable.h"
#include "game/tools/tutorial_script.h"

namespace skirmish {
namespace {

// Called after a gun has joined `collected_guns`, and never for a duplicate, which returns
// earlier.
void ShowOnButton(const GunSO* gun) {
    UISecondManager* director = UISecondManager::instance.get();
    if (director && gun) {
        director->ActivateButtonsAndChangeSprite(gun->gunImage);
    }
}

}  // namespace

void PlayerWeaponManager::OnFirstFrame() {
    StartRoutine(EquipDefaultGun());
}

sk::TimedRoutine PlayerWeaponManager::EquipDefaultGun() {
    // Slots follow arrival order, so the pistol gets slot 0 only if no pickup is added during this
    // wait.
    co_await sk::Seconds(kDefaultGunDelay);
    AddGunToInventory();
}

void PlayerWeaponManager::AddGunToInventory() {
    const sk::ObjectTemplate* pistol = pistol_default_gun.get();
    if (!pistol) {
        return;
    }
    sk::SceneObject* gun = HoldStartingGun(*pistol, transform());
    collected_guns.push_back(gun);
    const auto* held = gun->GetComponent<GunPickable>();
    if (!held) {
        return;
    }
    if (PlayerShoot* shoot = playerShoot.get()) {
        ArmWith(*shoot, *held, false);
    }
    ShowOnButton(held->gunSo.get());
}

void PlayerWeaponManager::AddGunToInventory(sk::SceneObject& gun) {
    sk::SceneObject* clone = sk::Clone(gun, &transform());
    gun_created = clone;
    // Done before the checks below, so an early return also leaves the clone out of sight.
    clone->SetActive(false);
    auto* held = clone->GetComponent<GunPickable>();
    if (!held) {
        return;
    }
    held->TakeOffTheGround();
    // The first gun of the player's whole history shows the tutorial's hand, in a level that has
    // the tutorial; the key is written either way, so the hand never comes later.
    if (!sk::SettingsStore::HasKey(StoreKeys::kFirstGunPickup)) {
        if (TutorialScript* tutorial = TutorialScript::instance.get()) {
            tutorial->TuthHandActivate();
        }
        // Only the key's existence is tested, so the stored 0 serves as well as any other value.
        sk::SettingsStore::SetInt(StoreKeys::kFirstGunPickup, 0);
    }
    held->SwitchOffVolume();
    const GunSO* definition = held->gunSo.get();
    // Must run before the clone is appended, or the clone would match itself and each pickup would
    // count as a duplicate. The bonus accumulates: two duplicates with a `damageAmount` of 5 add
    // 10.
    if (CheckIfAlreadyHaveThisGun(held->GunPowerOrder)) {
        UISecondManager* director = UISecondManager::instance.get();
        if (director && definition) {
            director->bonusDamage += definition->damageAmount;
        }
        engine().Destroy(&gun);
        return;
    }
    collected_guns.push_back(clone);
    // Replaces the scale copied from the pickup rather than multiplying it.
    clone->transform().setLocalScale(sk::Vector3::one() * kHeldGunScale);
    if (definition) {
        HandleRotationAndPositionForGun(*definition);
    }
    ShowOnButton(definition);
}

// Equal power order alone makes two guns the same kind, whatever their definitions. Emptied
// references and objects without a GunPickable are skipped.
bool PlayerWeaponManager::CheckIfAlreadyHaveThisGun(int gunPowerOrder) const {
    for (const sk::Ref<sk::SceneObject>& gun : collected_guns) {
        const GunPickable* held = gun ? gun->GetComponent<GunPickable>() : nullptr;
        if (held && held->GunPowerOrder == gunPowerOrder) {
            return true;
        }
    }
    return false;
}

// Every gun is put away first, so an index outside the list, or a slot whose gun is gone, leaves
// no held gun active. With three guns the valid indices are 0 to 2.
void PlayerWeaponManager::ChangeWeaponByIndex(int index) {
    for (const sk::Ref<sk::SceneObject>& gun : collected_guns) {
        if (gun) {
            gun->SetActive(false);
        }
    }
    // The sign is tested before the cast below, which would turn -1 into a huge unsigned index.
    if (index < 0 || index >= static_cast<int>(collected_guns.size())) {
        return;
    }
    sk::SceneObject* gun = collected_guns[static_cast<size_t>(index)].get();
    if (!gun) {
        return;
    }
    gun->SetActive(true);
    const auto* held = gun->GetComponent<GunPickable>();
    PlayerShoot* shoot = playerShoot.get();
    if (!held || !shoot) {
        return;
    }
    ArmWith(*shoot, *held, true);
}

void PlayerWeaponManager::HandleRotationAndPositionForGun(const GunSO& gunSoForThisObject) {
    if (sk::SceneObject* gun = gun_created.get()) {
        // Position and angles are local, that is, relative to the hand object the clone was
        // parented to.
        gun->transform().setLocalPosition(gunSoForThisObject.gunPosition);
        gun->transform().setLocalEulerAngles(gunSoForThisObject.gunRotation);
    }
}

void PlayerWeaponManager::Describe(sk::Schema<PlayerWeaponManager>& s) {
    s.Field("pistol_default_gun", &PlayerWeaponManager::pistol_default_gun);
    s.Field("playerShoot", &PlayerWeaponManager::playerShoot);
    s.Method("ChangeWeaponByIndex", &PlayerWeaponManager::ChangeWeaponByIndex);
}

}  // namespace skirmish
