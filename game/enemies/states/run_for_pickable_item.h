// Runs to the item the finder saw; asks to stand once there, when the item is gone, when the
// finder's target turns out to be another opponent, or when no path leads to the item.
#pragma once

#include "engine/anim/state_behaviour.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/transform.h"
#include "game/enemies/enemy_target_finder.h"

namespace skirmish {

class RunForPickableItem : public sk::StateBehaviour {
  public:
    sk::Ref<sk::Transform> targetEnemy;
    sk::Ref<sk::NavAgent> agent;
    sk::Ref<EnemyTargetFinder> enemyTargetFinder;

    void OnStateEnter(sk::AnimationController& animator) override;
    void OnStateUpdate(sk::AnimationController& animator) override;
};

}  // namespace skirmish
