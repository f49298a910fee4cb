#include "app/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace sk {
namespace {

constexpr float kGoldenAngle = 2.3999632f;  // radians: spreads directions evenly on a sphere
constexpr float kEndSize = 0.5f;            // fraction of startSize at the end of a play

}  // namespace

int ParticleBurst::Count(const ParticleEffect& effect) {
    if (!effect.playing() || !effect.isActiveAndEnabled()) {
        return 0;
    }
    return std::clamp(effect.maxParticles, 0, kMaxParticles);
}

Particle ParticleBurst::At(const ParticleEffect& effect, int index) {
    const int count = std::max(Count(effect), 1);
    // Evenly over the sphere of directions: heights from top to bottom, turned by the golden
    // angle each step.
    const float y = 1 - 2 * (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    const float ring = std::sqrt(std::max(0.f, 1 - y * y));
    const float turn = kGoldenAngle * static_cast<float>(index);
    const Vector3 direction{ring * std::cos(turn), y, ring * std::sin(turn)};
    const float played =
        effect.duration > 0 ? std::clamp(effect.time() / effect.duration, 0.f, 1.f) : 1.f;
    Particle p;
    p.position = effect.transform().position() + direction * (effect.startSpeed * effect.time());
    p.size = effect.startSize * (1 - (1 - kEndSize) * played);
    p.color = effect.startColor;
    p.color.a *= 1 - played;
    return p;
}

}  // namespace sk
