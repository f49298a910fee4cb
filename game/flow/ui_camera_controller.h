// The confetti of the user interface: on from level completion to the next level's step.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace skirmish {

class UICameraController : public sk::Component {
  public:
    sk::Ref<sk::SceneObject> _particleConfetiEffect;

    void OnEnabled() override;
    void OnDisabled() override;
    void EnableConfetties();
    void DisableConfetties();

    static void Describe(sk::Schema<UICameraController>& s);
};

}  // namespace skirmish
