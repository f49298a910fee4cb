/*
 * Turns a UI effect request into a playing pooled object. While the manager is enabled, the event
 * leads to SpawnVFXForUI, which needs both the pool system and the flow manager, takes an object
 * from the pool, places it and readies a UI renderer for it. The particle effects are set to
 * disable their objects when they end, and only then does the renderer play.
 */
#include "game/presentation/vfx_manager.h"

#include "engine/core/log.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/ui_particle.h"
#include "game/flow/events.h"
#include "game/flow/ui_manager.h"
#include "game/presentation/pool_system.h"

namespace skirmish {

void VfxManager::OnEnabled() {
    Events::SpawnVFXForUIEvent.Subscribe(this, &VfxManager::SpawnVFXForUI);
}

void VfxManager::OnDisabled() {
    Events::SpawnVFXForUIEvent.Unsubscribe(this, &VfxManager::SpawnVFXForUI);
}

void VfxManager::SpawnVFXForUI(const std::string& tag, sk::Vector3 position, float scaleOfVFX) {
    PoolSystem* pools = PoolSystem::instance.get();
    UIManager* flow = UIManager::Instance.get();
    if (!pools || !flow) {
        return;
    }
    sk::SceneObject* effect = pools->SpawnFromPool(tag, &flow->transform());
    if (!effect) {
        return;
    }
    if (!effect->GetComponent<sk::ParticleEffect>()) {
        // Nothing would ever switch it off again: hand it straight back to its pool.
        sk::Log::Warning("pooled effect " + effect->name() + " has no particle effect");
        effect->SetActive(false);
        return;
    }
    effect->transform().setPosition(position);
    effect->transform().setRotation(sk::Quaternion::identity());
    sk::UIParticle* renderer = effect->GetComponent<sk::UIParticle>();
    // A renderer added here stays with the object, so a later spawn of the same object finds it
    // and adds no second one.
    if (!renderer) {
        renderer = effect->AddComponent<sk::UIParticle>();
    }
    // Set before Play, so that even a very short effect ends with the disable action in place.
    MakeParticleSystemDisableAfterPlay(*effect);
    renderer->scale = scaleOfVFX;
    renderer->Play();
}

void VfxManager::MakeParticleSystemDisableAfterPlay(sk::SceneObject& obj) {
    if (auto* own = obj.GetComponent<sk::ParticleEffect>()) {
        own->stopAction = sk::StopAction::Disable;
    }
    for (sk::Transform* child : obj.transform().children()) {
        auto* effect = child->object().GetComponent<sk::ParticleEffect>();
        if (!effect) {
            break;
        }
        effect->stopAction = sk::StopAction::Disable;
    }
}

void VfxManager::Describe(sk::Schema<VfxManager>& /*s*/) {}

}  // namespace skirmish
