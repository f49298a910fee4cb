// Walks to a way point drawn afresh on every visit (its own, or the director's when it has
// none) and asks to stand at it; asks to chase a target that comes within range.
#pragma once

#include <vector>

#include "engine/anim/state_behaviour.h"
#include "engine/content/field_type.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/transform.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_target_finder.h"

namespace skirmish {

class EnemyPatrollingState : public sk::StateBehaviour {
  public:
    float chaseRange = 0;  // authored per state
    sk::Ref<EnemyController> enemyController;
    std::vector<sk::Ref<sk::Transform>> wayPoints;
    sk::Ref<sk::NavAgent> agent;
    sk::Vector3 targetPatrolingPos;
    sk::Ref<sk::Transform> targetEnemy;
    sk::Ref<EnemyTargetFinder> enemyTargetFinder;

    void OnStateEnter(sk::AnimationController& animator) override;
    void OnStateUpdate(sk::AnimationController& animator) override;
    void OnStateExit(sk::AnimationController& animator) override;

    static void Describe(sk::RecordSchema<EnemyPatrollingState>& s);
};

}  // namespace skirmish
