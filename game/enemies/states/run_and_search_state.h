// Flees from the target to the world point 3 x (own position - target's position) and asks to
// stand once there, or at once when no path leads there (that point may lie off the arena).
#pragma once

#include "engine/anim/state_behaviour.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/transform.h"
#include "game/enemies/enemy_target_finder.h"

namespace skirmish {

class RunAndSearchState : public sk::StateBehaviour {
  public:
    static constexpr float kFlightScale = 3;

    sk::Ref<sk::NavAgent> agent;
    sk::Ref<sk::Transform> target;
    sk::Ref<EnemyTargetFinder> enemyTargetFinder;

    void OnStateEnter(sk::AnimationController& animator) override;
    void OnStateUpdate(sk::AnimationController& animator) override;
    void OnStateExit(sk::AnimationController& animator) override;
};

}  // namespace skirmish
