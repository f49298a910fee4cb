// A heal lying in the arena: the player or an opponent below full health walking in is healed
// and the heal is gone; at full health it stays for someone who needs it. Bosses pass over it.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "game/player/i_pickable.h"

namespace skirmish {

class HealUp3D : public sk::Component, public IPickable {
  public:
    int healtAmount = 50;

    void OnVolumeEnter(sk::Collider& other) override;

    void Picked() override {}
    void MoveBakAlittle() override;

    static void Describe(sk::Schema<HealUp3D>& s);
};

}  // namespace skirmish
