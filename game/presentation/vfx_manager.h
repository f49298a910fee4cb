// Shows short particle effects inside the user interface when anything raises
// SpawnVFXForUIEvent: a pooled effect under the flow manager's object, at the given position.
#pragma once

#include <string>

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace skirmish {

class VfxManager : public sk::Component {
  public:
    void OnEnabled() override;
    void OnDisabled() override;

    // `position` is in the space the flow manager's widgets stand in (canvas units).
    void SpawnVFXForUI(const std::string& tag, sk::Vector3 position, float scaleOfVFX);
    // The effect on `obj` and on its leading direct children deactivate their objects when
    // they finish; the walk stops at the first child without an effect.
    static void MakeParticleSystemDisableAfterPlay(sk::SceneObject& obj);

    static void Describe(sk::Schema<VfxManager>& s);
};

}  // namespace skirmish
