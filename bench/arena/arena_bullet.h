// A bullet of the arena workload: a small trigger that flies straight from a random point in a
// random level direction, and starts again after its lifetime.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {
class Collider;
}

namespace sk::arena {

struct ArenaTally;

class ArenaBullet final : public Component {
  public:
    float speed = 300.f;  // world units per second
    float height = 1.f;   // flight height above the floor, world units
    int lifeSteps = 250;  // fixed steps from one start to the next (5 s)
    int age = 0;          // fixed steps since the last start; set to stagger the starts

    void OnCreate() override;
    void OnFixedStep() override;
    void OnVolumeEnter(Collider& other) override;
    void OnVolumeExit(Collider& other) override;

  private:
    void Restart();

    ArenaTally* tally_ = nullptr;  // services outlive every object
    Vector3 velocity_;
};

}  // namespace sk::arena
