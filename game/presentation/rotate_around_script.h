// Spins its object about its own z axis at 20 × `_custom_speed` degrees per second of game time.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace skirmish {

class RotateAroundScript : public sk::Component {
  public:
    float _custom_speed = 0.1f;

    void OnFrame() override;

    static void Describe(sk::Schema<RotateAroundScript>& s);
};

}  // namespace skirmish
