#include "game/player/player_weapon_manager.h"

namespace skirmish {

void PlayerWeaponManager::ChangeWeaponByIndex(int index) {
    for (const sk::Ref<sk::SceneObject>& gun : collected_guns) {
        if (gun) {
            gun->SetActive(false);
        }
    }
    if (index >= 0 && index < static_cast<int>(collected_guns.size())) {
        if (sk::SceneObject* gun = collected_guns[static_cast<size_t>(index)].get()) {
            gun->SetActive(true);
        }
    }
}

void PlayerWeaponManager::Describe(sk::Schema<PlayerWeaponManager>& s) {
    s.Method("ChangeWeaponByIndex", &PlayerWeaponManager::ChangeWeaponByIndex);
}

}  // namespace skirmish
