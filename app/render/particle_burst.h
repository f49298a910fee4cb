// Where the particles of a playing effect are: a burst from the effect's object that spreads
// at startSpeed and fades and shrinks to half its size over one play. The same effect at the
// same time always gives the same particles, so pictures and replays agree.
#pragma once

#include "engine/core/math.h"
#include "engine/fx/particle_effect.h"

namespace sk {

struct Particle {
    Vector3 position;  // world units
    float size;        // world units across
    Color color;
};

class ParticleBurst {
  public:
    static constexpr int kMaxParticles = 64;

    // Particles the effect shows now: none unless it is playing, at most kMaxParticles.
    static int Count(const ParticleEffect& effect);
    // Particle `index` (0 .. Count - 1) of the effect at its current time.
    static Particle At(const ParticleEffect& effect, int index);
};

}  // namespace sk
