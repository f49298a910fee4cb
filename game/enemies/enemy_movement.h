// Turns an opponent toward where its navigation agent is heading, slowly, and at once toward
// what it shoots at. The agent moves the body but never turns it.
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/component.h"

namespace skirmish {

class EnemyMovement : public sk::Component {
  public:
    // With a 0.02 s step this closes the whole angle in one step: the turn to shoot is a snap.
    static constexpr float kShootingTurnRate = 205;

    sk::Ref<sk::NavAgent> navMeshAgent;  // on the same object, taken when created
    float _rotationFactorPerFrame = 1;   // fraction of the remaining turn per second of steps

    void OnCreate() override;
    void OnFixedStep() override;  // the turn along the path

    void ShootingRotationHandler(sk::Vector3 target);

    static void Describe(sk::Schema<EnemyMovement>& s);

  private:
    void HandleRotation(sk::Vector3 direction, float fraction);
};

}  // namespace skirmish
