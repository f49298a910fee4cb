/*
 * Two sources turn the same transform: each physics step eases it toward the agent's destination,
 * and EnemyShooting asks for a much stronger turn toward its target. Both pass through
 * HandleRotation with different fractions, so rules about headings belong there.
 */
#include "game/enemies/enemy_movement.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace skirmish {

void EnemyMovement::OnCreate() {
    navMeshAgent = object().GetComponent<sk::NavAgent>();
    if (sk::NavAgent* agent = navMeshAgent.get()) {
        agent->updateRotation = false;
    }
}

void EnemyMovement::OnFixedStep() {
    const sk::NavAgent* agent = navMeshAgent.get();
    if (!agent) {
        return;
    }
    const sk::Vector3 v = agent->destination() - agent->transform().position();
    if (v == sk::Vector3::zero()) {
        return;
    }
    // At the default factor of 1 and a 0.02 s step, each step covers 2% of the turn that is left,
    // so turning slows near the heading.
    HandleRotation(v.normalized(), _rotationFactorPerFrame * sk::Time::fixedDeltaTime());
}

void EnemyMovement::ShootingRotationHandler(sk::Vector3 target) {
    const sk::Vector3 v = target - transform().position();
    if (v == sk::Vector3::zero()) {
        return;
    }
    HandleRotation(v, kShootingTurnRate * sk::Time::fixedDeltaTime());
}

void EnemyMovement::HandleRotation(sk::Vector3 direction, float fraction) {
    // Height is dropped so the body stays upright when the target is above or below it.
    const sk::Vector3 flat{direction.x, 0, direction.z};
    if (flat == sk::Vector3::zero()) {
        return;  // straight above or below: no heading to turn to
    }
    sk::Transform& t = transform();
    t.setRotation(
        sk::Quaternion::Slerp(t.rotation(), sk::Quaternion::LookRotation(flat), fraction));
}

void EnemyMovement::Describe(sk::Schema<EnemyMovement>& s) {
    s.Field("_rotationFactorPerFrame", &EnemyMovement::_rotationFactorPerFrame);
}

}  // namespace skirmish
