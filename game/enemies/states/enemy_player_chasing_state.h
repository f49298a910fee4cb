// Follows the target; asks to stand and fire once it is within range (never at an item), and
// to stand down when it is lost, too far, or cannot be reached at all.
#pragma once

#include "engine/anim/state_behaviour.h"
#include "engine/content/field_type.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/transform.h"
#include "game/enemies/enemy_target_finder.h"

namespace skirmish {

class EnemyPlayerChasingState : public sk::StateBehaviour {
  public:
    static constexpr float kGiveUpDistance = 2.6f;

    float chaseRange = 0;  // authored per state
    sk::Ref<sk::Transform> targetEnemy;
    sk::Ref<sk::NavAgent> agent;
    sk::Ref<EnemyTargetFinder> enemyTargetFinder;

    void OnStateEnter(sk::AnimationController& animator) override;
    void OnStateUpdate(sk::AnimationController& animator) override;
    void OnStateExit(sk::AnimationController& animator) override;

    static void Describe(sk::RecordSchema<EnemyPlayerChasingState>& s);

  private:
    static void GiveUp(sk::AnimationController& animator);
};

}  // namespace skirmish
