// Stands for 0.6 s, then asks to walk; asks to chase when the target it saw on entering is in
// range. That target is not refreshed while idle.
#pragma once

#include "engine/anim/state_behaviour.h"
#include "engine/content/field_type.h"
#include "engine/scene/transform.h"
#include "game/enemies/enemy_target_finder.h"

namespace skirmish {

class EnemyIdleState : public sk::StateBehaviour {
  public:
    static constexpr float kPauseSeconds = 0.6f;

    float chaseRange = 0;  // authored per state
    float timer = 0;       // seconds in the state
    sk::Ref<sk::Transform> targetEnemy;
    sk::Ref<EnemyTargetFinder> enemyTargetFinder;

    void OnStateEnter(sk::AnimationController& animator) override;
    void OnStateUpdate(sk::AnimationController& animator) override;

    static void Describe(sk::RecordSchema<EnemyIdleState>& s);
};

}  // namespace skirmish
