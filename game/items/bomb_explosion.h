// A bomb lying in the arena, placed there or thrown out of a breaking box. From its first frame
// it counts down once a second on the number over it, then blows up once: model and number go,
// the explosion plays, the camera shakes and every damage receiver within effectRange takes
// damageAmount, without kill credit. It is an item only so a box can throw it out; nobody picks
// it up.
#pragma once

#include <vector>

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/ui/text.h"
#include "game/player/i_pickable.h"

namespace skirmish {

class BombExplosion : public sk::Component, public IPickable {
  public:
    sk::Ref<sk::Text> count_back_3_to_1;  // world-space label over the bomb
    sk::Ref<sk::ObjectTemplate> particleBomb;
    sk::LayerMask targetMask;  // the layers the blast reaches
    int damageAmount = 60;     // to each collider found that carries a receiver
    float effectRange = 2;     // world units, no fall-off [>= 0]
    int counter = 3;           // seconds still to count; shown as the countdown runs

    void OnFirstFrame() override;

    void Picked() override {}
    // The items' hop out of the box, with no collider switched either way.
    void MoveBakAlittle() override;
    void DamagaeAround();
    // One second of the countdown: then the next, or the explosion once counter has run out.
    sk::TimedRoutine CountFor3();

    static void Describe(sk::Schema<BombExplosion>& s);

  private:
    void Explode();

    std::vector<sk::Collider*> inRange_;  // reused by the blast's query
};

}  // namespace skirmish
