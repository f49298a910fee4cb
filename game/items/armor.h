// An armour piece lying in the arena. The player or an opponent walking in puts it on (or, if
// armoured from the start, just uses it up); a boss walking in leaves it lying, dead to everyone.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "game/player/armor_so.h"
#include "game/player/i_pickable.h"

namespace skirmish {

class Armor : public sk::Component, public IPickable {
  public:
    sk::Ref<ArmorSO> armorSO;

    void OnVolumeEnter(sk::Collider& other) override;

    void Picked() override {}
    void MoveBakAlittle() override;
    void DeActivateThisArmor();

    static void Describe(sk::Schema<Armor>& s);
};

}  // namespace skirmish
