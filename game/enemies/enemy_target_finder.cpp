/*
 * Picks one target at a time and leaves it in foundedTarget, which EnemyShooting reads on its own
 * steps. A search gathers the colliders in a sphere, takes the nearest, and only then tests sight,
 * so a hidden nearest one clears the target even if a visible one stands farther off. An empty
 * search clears it too.
 */
#include "game/enemies/enemy_target_finder.h"

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "game/player/i_pickable.h"
#include "game/presentation/helper.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

constexpr size_t kExpectedOverlaps = 32;
constexpr float kBehindDegrees = 180;

}  // namespace

void EnemyTargetFinder::OnCreate() {
    found_.reserve(kExpectedOverlaps);
}

void EnemyTargetFinder::OnFirstFrame() {
    enemyAnimations = object().GetComponentInChildren<sk::AnimationController>(true);
    myCollider = object().GetComponent<sk::BoxCollider>();
    CheckTargetAround();
    // The string is the name registered in Describe, so the two must change together. The first
    // repeat comes 0.5 s after the direct call above.
    CallEvery("CheckTargetAround", kSearchPeriod, kSearchPeriod);
}

void EnemyTargetFinder::CheckTargetAround() {
    const sk::Vector3 position = transform().position();
    sk::Physics::OverlapSphere(position, kSearchRadius, targetMask, found_);
    sk::Transform* target = GetClosestTargetForEnemies(found_, position);
    if (!target) {
        foundedTarget = nullptr;
        return;
    }
    const sk::Vector3 toTarget = target->position() - position;
    const float distance = toTarget.magnitude();
    const sk::Vector3 dir = toTarget.normalized();
    // Asked before the tests below: an item behind a wall still draws the opponent.
    if (target->object().GetComponent<IPickable>()) {
        if (sk::AnimationController* animation = enemyAnimations.get()) {
            animation->SetTrigger(TagManager::GO_RUN_FOR_ITEM_TRIGGER);
        }
    }
    // Exactly behind: the search ends and the previous target stays.
    if (!(sk::Angle(dir, transform().forward()) < kBehindDegrees)) {
        return;
    }
    // The ray covers just the distance to the target, so an obstacle beyond it does not count.
    const bool hidden =
        dir != sk::Vector3::zero() && sk::Physics::Raycast(position, dir, distance, obstacleMask);
    foundedTarget = hidden ? nullptr : target;
}

sk::Transform* EnemyTargetFinder::GetClosestTargetForEnemies(
    const std::vector<sk::Collider*>& colliders, sk::Vector3 position) const {
    // The own collider can turn up in the sphere around its own body, so it is passed in to be
    // skipped.
    return Helper::GetClosestTarget(colliders, position, myCollider.get());
}

void EnemyTargetFinder::Describe(sk::Schema<EnemyTargetFinder>& s) {
    s.Field("targetMask", &EnemyTargetFinder::targetMask);
    s.Field("obstacleMask", &EnemyTargetFinder::obstacleMask);

    s.Method("CheckTargetAround", &EnemyTargetFinder::CheckTargetAround);
}

}  // namespace skirmish
