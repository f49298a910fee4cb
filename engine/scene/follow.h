// Keeps this object at a target's position plus an offset, after everything else has moved
// (a label over a body that must not turn with it).
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/transform.h"

namespace sk {

class Follow final : public Component {
  public:
    Ref<Transform> target;
    Vector3 offset;

    void OnLateFrame() override;

    static void Describe(Schema<Follow>& s);
};

}  // namespace sk
