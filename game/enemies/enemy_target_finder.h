// An opponent's eyes: twice a second it keeps the nearest collider on the target layers within
// 2.5 units as the current target, provided no obstacle hides it. When the nearest thing is an
// item, it also asks the behaviour graph to run for it, hidden or not.
#pragma once

#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"

namespace skirmish {

class EnemyTargetFinder : public sk::Component {
  public:
    static constexpr float kSearchRadius = 2.5f;  // world units
    static constexpr float kSearchPeriod = 0.5f;  // seconds of game time

    sk::Ref<sk::Transform> foundedTarget;  // none when nothing is seen
    sk::LayerMask targetMask;
    sk::LayerMask obstacleMask;                        // blocks sight
    sk::Ref<sk::BoxCollider> myCollider;               // the own body, never a target
    sk::Ref<sk::AnimationController> enemyAnimations;  // on the object or below

    void OnCreate() override;
    // Starts the search, which runs for the life of the object, dead body included.
    void OnFirstFrame() override;

    void CheckTargetAround();
    // Ties go to the earlier collider; only the own body collider is skipped.
    sk::Transform* GetClosestTargetForEnemies(const std::vector<sk::Collider*>& colliders,
                                              sk::Vector3 position) const;

    static void Describe(sk::Schema<EnemyTargetFinder>& s);

  private:
    std::vector<sk::Collider*> found_;  // reused by every search
};

}  // namespace skirmish
