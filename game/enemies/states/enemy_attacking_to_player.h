// Stands and lets the firing component work; asks to chase when its target pulls away, to stand
// down when the target dies or is gone, and to flee when it comes closer than 0.3. The target
// is the one seen on entering; something that takes no damage (an item) counts as gone.
#pragma once

#include "engine/anim/state_behaviour.h"
#include "engine/content/field_type.h"
#include "engine/scene/transform.h"
#include "game/enemies/enemy_shooting.h"
#include "game/enemies/enemy_target_finder.h"
#include "game/player/i_damagable.h"

namespace skirmish {

class EnemyAttackingToPlayer : public sk::StateBehaviour {
  public:
    static constexpr float kTooCloseDistance = 0.3f;

    float chaseRange = 0;  // authored per state
    sk::Ref<sk::Transform> targetEnemy;
    sk::Ref<EnemyTargetFinder> enemyTargetFinder;
    sk::Ref<EnemyShooting> enemyShooting;

    void OnStateEnter(sk::AnimationController& animator) override;
    void OnStateUpdate(sk::AnimationController& animator) override;
    void OnStateExit(sk::AnimationController& animator) override;

    static void Describe(sk::RecordSchema<EnemyAttackingToPlayer>& s);

  private:
    sk::Ref<IDamagable> damagable_;  // the target's, taken on entering
};

}  // namespace skirmish
