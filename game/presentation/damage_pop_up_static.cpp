/*
 * Turns a hit into a damage number: the factory clones the popup template at the given point,
 * finds the DamagePopUp in the copy and hands it the amount. OnCreate must have run before callers
 * can reach the factory through `instance`.
 */
#include "game/presentation/damage_pop_up_static.h"

#include "engine/content/clone.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/presentation/damage_pop_up.h"

namespace skirmish {

sk::Ref<DamagePopUpStatic> DamagePopUpStatic::instance;

void DamagePopUpStatic::OnCreate() {
    instance = this;
}

DamagePopUp* DamagePopUpStatic::Create(sk::Vector3 posisiton, int damageAmount,
                                       bool isCriticalHit) {
    const sk::ObjectTemplate* prefab = popUpPrefab.get();
    if (!prefab) {
        sk::Log::Warning("damage popup factory without a popup template on " + object().name());
        return nullptr;
    }
    sk::SceneObject* popUpObject = sk::Clone(*prefab, posisiton, sk::Quaternion::identity());
    DamagePopUp* popUp = popUpObject->GetComponentInChildren<DamagePopUp>();
    if (!popUp) {
        sk::Log::Warning("popup template " + prefab->name() + " has no DamagePopUp");
        // The clone is already in the scene by now, so it has to be removed here or a label
        // without its popup would stay behind.
        engine().Destroy(popUpObject);
        return nullptr;
    }
    popUp->Setup(damageAmount, isCriticalHit);
    return popUp;
}

void DamagePopUpStatic::Describe(sk::Schema<DamagePopUpStatic>& s) {
    s.Field("popUpPrefab", &DamagePopUpStatic::popUpPrefab).Required();
}

}  // namespace skirmish
