/*
 * Each call to Play searches the object and its children afresh, so effects added since the last
 * call are started too.
 */
#include "engine/fx/ui_particle.h"

#include <vector>

#include "engine/fx/particle_effect.h"
#include "engine/scene/scene_object.h"

namespace sk {

void UIParticle::Play() {
    std::vector<ParticleEffect*> effects;
    object().GetComponentsInChildren(effects);
    for (ParticleEffect* effect : effects) {
        effect->Play();
    }
}

void UIParticle::Describe(Schema<UIParticle>& s) {
    s.Field("scale", &UIParticle::scale);
    s.Method("Play", &UIParticle::Play);
}

}  // namespace sk
