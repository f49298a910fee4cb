/*
 * Passes a gun to the fighter who touches it and prepares guns for a hand. The volume callback
 * looks up the fighter's inventory or hand component, gives it this object and then switches the
 * object off without destroying it. HoldStartingGun skips the contact and clones a pistol straight
 * under a hand. A held gun must have its volume off, or it would go on answering contacts as a
 * pickup.
 */
#include "game/items/gun_pickable.h"

#include "engine/content/clone.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_weapon_manager.h"
#include "game/items/throw_out.h"
#include "game/player/player_weapon_manager.h"
#include "game/presentation/rotate_around_y.h"
#include "game/tag_manager.h"

namespace skirmish {

void GunPickable::OnCreate() {
    sk::Tween::Init(true, true, sk::LogBehaviour::Verbose, 200, 10);
}

void GunPickable::OnVolumeEnter(sk::Collider& other) {
    sk::SceneObject& fighter = other.object();
    if (fighter.CompareTag(TagManager::PLAYER_TAG)) {
        // A player without an inventory component leaves the gun lying as it was.
        if (auto* inventory = fighter.GetComponentInChildren<PlayerWeaponManager>()) {
            inventory->AddGunToInventory(object());
            UseUp();
        }
    } else if (fighter.CompareTag(TagManager::ENEMY_TAG)) {
        if (auto* hand = fighter.GetComponentInChildren<EnemyWeaponManager>()) {
            hand->ChangeTheGun(object());
            UseUp();
        }
    } else if (fighter.CompareTag(TagManager::BOSS_TAG)) {
        engine().Destroy(&object());
    }
}

// Nothing is left to do here, since OnVolumeEnter carries out the whole pickup.
void GunPickable::Picked() {}

void GunPickable::MoveBakAlittle() {
    ThrowOutItem(*this, {});
}

// Unlike UseUp, this leaves the volume's own switch alone, so activating the object again brings
// back a gun that can be picked up if its volume was on.
void GunPickable::DeActivateThisGun() {
    object().SetActive(false);
}

void GunPickable::UseUp() {
    SwitchOffVolume();
    object().SetActive(false);
}

void GunPickable::SwitchOffVolume() {
    if (sk::BoxCollider* volume = Volume()) {
        volume->setEnabled(false);
    }
}

void GunPickable::TakeOffTheGround() {
    if (sk::SceneObject* marker = basicZoneWhite.get()) {
        marker->SetActive(false);
    }
    if (auto* spin = object().GetComponent<RotateAroundY>()) {
        spin->setEnabled(false);
    }
}

sk::SceneObject* HoldStartingGun(const sk::ObjectTemplate& pistol, sk::Transform& hand) {
    sk::SceneObject* gun = sk::Clone(pistol, &hand);
    if (auto* held = gun->GetComponent<GunPickable>()) {
        held->SwitchOffVolume();
    }
    // Needed for a template stored inactive; the volume is already off by then.
    gun->SetActive(true);
    return gun;
}

sk::BoxCollider* GunPickable::Volume() const {
    return object().GetComponent<sk::BoxCollider>();
}

void GunPickable::Describe(sk::Schema<GunPickable>& s) {
    s.Field("gunSo", &GunPickable::gunSo).Required();
    s.Field("bulletSpawnPosition", &GunPickable::bulletSpawnPosition).Required();
    s.Field("GunPowerOrder", &GunPickable::GunPowerOrder);
    s.Field("basicZoneWhite", &GunPickable::basicZoneWhite);
    s.Method("Picked", &GunPickable::Picked);
    s.Method("MoveBakAlittle", &GunPickable::MoveBakAlittle);
    s.Method("DeActivateThisGun", &GunPickable::DeActivateThisGun);
}

}  // namespace skirmish
