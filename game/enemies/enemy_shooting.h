// An opponent's trigger finger, on its model next to the AnimationController. Each physics step
// while it is on, it snaps the opponent toward the finder's target and, once the gun's interval
// has passed and the target lies inside the cone with a clear line, releases one bullet 0.1 s
// later from the muzzle of the gun held at that moment. It asks nothing about what the target is.
#pragma once

#include "engine/content/schema.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "game/player/gun_so.h"
#include "game/player/player_animations.h"

namespace skirmish {

class EnemyMovement;
class EnemyTargetFinder;

class EnemyShooting final : public sk::Component {
  public:
    static constexpr float kShotDelay = 0.1f;  // seconds from the decision to the bullet

    sk::Ref<GunSO> gunSO;                  // the gun in hand
    sk::Ref<sk::Transform> spawnPosition;  // its muzzle point; bullets fly along its -z
    float viewAngles = 0;                  // full width of the firing cone, degrees [0, 360]
    sk::LayerMask obstacleMask;            // blocks a shot
    sk::Ref<EnemyTargetFinder> enemyTargetFinder;  // on the object or above, taken when created
    sk::Ref<PlayerAnimations> enemy_anim;          // likewise
    sk::Ref<EnemyMovement> enemyMove;              // likewise
    float SavedTime = 0;                           // game time of the last attempt
    float DelayTime = 0;                           // gunSO's fireRate

    void OnCreate() override;
    void OnFixedStep() override;  // the firing step

    void GunChanged();
    sk::TimedRoutine Shoot(sk::Ref<sk::Transform> targetPos);

    static void Describe(sk::Schema<EnemyShooting>& s);
};

}  // namespace skirmish
