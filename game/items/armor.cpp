/*
 * Turns contact with a tagged fighter into worn armour. The volume callback picks the case from
 * the tag, hands this component to the fighter's PlayerArmorController and then switches the piece
 * off. The player and opponents share that path and differ only in the pickup sound.
 */
#include "game/items/armor.h"

#include "engine/device/sound.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/items/throw_out.h"
#include "game/player/player_armor_controller.h"
#include "game/tag_manager.h"

namespace skirmish {

void Armor::OnVolumeEnter(sk::Collider& other) {
    sk::SceneObject& fighter = other.object();
    const bool player = fighter.CompareTag(TagManager::PLAYER_TAG);
    if (player || fighter.CompareTag(TagManager::ENEMY_TAG)) {
        auto* wearer = fighter.GetComponentInChildren<PlayerArmorController>();
        if (!wearer) {  // a template without one is a set-up error: the piece stays
            return;
        }
        // Handed over before it is switched off, so WearArmor receives the piece while it is still
        // active.
        wearer->WearArmor(this);
        DeActivateThisArmor();
        if (player) {
            sk::Sound::Play(sk::SoundCue::Pickup);
        }
    } else if (fighter.CompareTag(TagManager::BOSS_TAG)) {
        // Passing the component and not its object is what leaves the piece lying there;
        // GunPickable passes its object, which vanishes.
        engine().Destroy(this);
    }
}

void Armor::MoveBakAlittle() {
    ThrowOutItem(*this, {});
}

void Armor::DeActivateThisArmor() {
    if (auto* box = object().GetComponent<sk::BoxCollider>()) {
        box->setEnabled(false);
    }
    object().SetActive(false);
}

void Armor::Describe(sk::Schema<Armor>& s) {
    s.Field("armorSO", &Armor::armorSO).Required();

    s.Method("DeActivateThisArmor", &Armor::DeActivateThisArmor);
    s.Method("MoveBakAlittle", &Armor::MoveBakAlittle);
}

}  // namespace skirmish
