// The one factory of damage popups: hit handling asks it for a number over the hit character.
#pragma once

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace skirmish {

class DamagePopUp;

class DamagePopUpStatic : public sk::Component {
  public:
    // The factory in use: the last one to wake.
    static sk::Ref<DamagePopUpStatic> instance;

    // A world-space label with a DamagePopUp on its root or below it.
    sk::Ref<sk::ObjectTemplate> popUpPrefab;

    void OnCreate() override;

    // A new popup at `posisiton`, set up and running. nullptr, with a warning and nothing left
    // behind, when the template is missing or carries no DamagePopUp.
    DamagePopUp* Create(sk::Vector3 posisiton, int damageAmount, bool isCriticalHit);

    static void Describe(sk::Schema<DamagePopUpStatic>& s);
};

}  // namespace skirmish
