// Draws the particle effects of its object and its children inside a UI canvas, at `scale`
// canvas units per world unit of the effect.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

class UIParticle : public Component {
  public:
    float scale = 1;

    // Plays every ParticleEffect on this object and its active descendants.
    void Play();

    static void Describe(Schema<UIParticle>& s);
};

}  // namespace sk
