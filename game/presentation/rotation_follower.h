// Keeps this object's local rotation equal to a target's, after everything else has turned: a
// picture on a screen that may be hidden can show what an object that must stay awake does
// (the level-end needle hears the win while its screen is still hidden).
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace skirmish {

class RotationFollower : public sk::Component {
  public:
    sk::Ref<sk::Transform> target;

    void OnEnabled() override;
    void OnLateFrame() override;

    static void Describe(sk::Schema<RotationFollower>& s);
};

}  // namespace skirmish
