// A fighter of the arena workload: walks navigation paths to random points with its character
// mover and, every half second, looks around with a sphere overlap and casts a ray at the
// nearest fighter it found to see whether an obstacle stands between them.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {
class CharacterMover;
class Collider;
class NavWorld;
}  // namespace sk

namespace sk::arena {

struct ArenaTally;

class ArenaFighter final : public Component {
  public:
    float speed = 1.3f;           // world units per second
    float lookRadius = 2.5f;      // world units
    int lookPeriod = 25;          // fixed steps between looks (0.5 s)
    int lookPhase = 0;            // fixed step of the first look [0, lookPeriod)
    float eyeHeight = 1.5f;       // rays start and end this high above the feet, world units
    float arriveDistance = 0.1f;  // a corner this close (horizontally) is reached, world units

    void OnCreate() override;
    void OnFixedStep() override;
    void OnVolumeEnter(Collider& other) override;
    void OnVolumeExit(Collider& other) override;

  private:
    void NewDestination();
    void Walk(float dt);
    void Look();

    // Services outlive every object.
    NavWorld* nav_ = nullptr;
    ArenaTally* tally_ = nullptr;
    Ref<CharacterMover> mover_;
    std::vector<Vector3> corners_;   // the path being followed
    size_t next_ = 0;                // the corner heading for
    std::vector<Collider*> nearby_;  // overlap scratch, kept to reuse its storage
    float fallSpeed_ = 0;            // world units per second, downward
    int step_ = 0;                   // fixed steps taken
};

}  // namespace sk::arena
