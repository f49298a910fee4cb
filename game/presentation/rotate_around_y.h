// Spins its object about its own y axis at 20 × `_custom_speed` degrees per second of game
// time: the turn of a gun lying in the arena, switched off once the gun is in a hand.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace skirmish {

class RotateAroundY : public sk::Component {
  public:
    float _custom_speed = 1;

    void OnFrame() override;

    static void Describe(sk::Schema<RotateAroundY>& s);
};

}  // namespace skirmish
