// Moves the level's camera rig after the player's character: position only, on a critically
// damped spring. The director hands it the character when it creates one.
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace skirmish {

class CameraController : public sk::Component {
  public:
    sk::Ref<sk::Transform> player;  // none until the director creates the character
    float smoothing = 0.3f;         // seconds the spring takes to settle, roughly
    sk::Vector3 velocity;           // the spring's own, kept between frames

    void OnFrame() override;

    static void Describe(sk::Schema<CameraController>& s);
};

}  // namespace skirmish
