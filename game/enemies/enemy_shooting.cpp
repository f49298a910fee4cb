/*
 * Makes the firing decision on physics steps and leaves the shot itself to a routine. A step goes
 * through its tests in order, target, interval, cone and clear line, and ends at the first that
 * fails. The target comes from EnemyTargetFinder, which refreshes it at its own slower pace, and
 * EnemyMovement does the turning. GunChanged has to follow a change of gunSO for the new gun's
 * interval to count.
 */
#include "game/enemies/enemy_shooting.h"

#include "engine/content/clone.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/enemy_movement.h"
#include "game/enemies/enemy_target_finder.h"
#include "game/player/bullet.h"

namespace skirmish {

void EnemyShooting::OnCreate() {
    enemyTargetFinder = object().GetComponentInParent<EnemyTargetFinder>();
    enemy_anim = object().GetComponentInParent<PlayerAnimations>();
    enemyMove = object().GetComponentInParent<EnemyMovement>();
    GunChanged();
}

void EnemyShooting::OnFixedStep() {
    const EnemyTargetFinder* finder = enemyTargetFinder.get();
    const sk::Transform* target = finder ? finder->foundedTarget.get() : nullptr;
    if (!target) {
        if (PlayerAnimations* animations = enemy_anim.get()) {
            animations->ShootingAnimFalse();
        }
        return;
    }
    EnemyMovement* movement = enemyMove.get();
    if (movement) {
        // Turns before the cone test and between shots too, so the test below sees the new
        // heading.
        movement->ShootingRotationHandler(target->position());
    }
    const float now = sk::Time::time();
    // With a delay of 0.5 and a last attempt at 10.0, a step at 10.5 still waits and one at 10.52
    // goes on.
    if (!(now - SavedTime > DelayTime) || !gunSO) {
        return;
    }
    // The interval restarts on every attempt, whether or not a shot follows.
    SavedTime = now;

    // The body that turns is the one that aims.
    const sk::Transform& body = movement ? movement->transform() : finder->transform();
    const sk::Vector3 toTarget = target->position() - body.position();
    const sk::Vector3 dir = toTarget.normalized();
    // Half the full width counts to each side, so 90 lets through less than 45 degrees either way;
    // 0 lets nothing through.
    if (!(sk::Angle(dir, body.forward()) < viewAngles * 0.5f)) {
        return;
    }
    if (dir != sk::Vector3::zero() &&
        sk::Physics::Raycast(body.position(), dir, toTarget.magnitude(), obstacleMask)) {
        return;
    }
    StartRoutine(Shoot(finder->foundedTarget));
}

// The gun and the muzzle are read after the wait: a gun changed meanwhile fires its own bullet.
sk::TimedRoutine EnemyShooting::Shoot(sk::Ref<sk::Transform> targetPos) {
    co_await sk::Seconds(kShotDelay);
    const sk::Transform* target = targetPos.get();
    const GunSO* gun = gunSO.get();
    const sk::Transform* muzzle = spawnPosition.get();
    if (!target || !gun || !gun->bulletPrefab || !muzzle) {
        co_return;
    }
    const sk::Vector3 from = muzzle->position();
    sk::SceneObject* bullet = sk::Clone(*gun->bulletPrefab, from, muzzle->rotation());
    if (Bullet* armed = bullet->GetComponent<Bullet>()) {
        // Aimed from the muzzle at where the target is now, not where it was when the shot was
        // decided.
        armed->BulletFired((target->position() - from).normalized(), false);
    }
}

void EnemyShooting::GunChanged() {
    if (const GunSO* gun = gunSO.get()) {
        // Used as seconds between attempts, so a larger fireRate shoots more slowly.
        DelayTime = gun->fireRate;
    }
}

void EnemyShooting::Describe(sk::Schema<EnemyShooting>& s) {
    s.Field("gunSO", &EnemyShooting::gunSO);
    s.Field("spawnPosition", &EnemyShooting::spawnPosition);
    s.Field("viewAngles", &EnemyShooting::viewAngles).Range(0, 360);
    s.Field("obstacleMask", &EnemyShooting::obstacleMask);
    s.Field("SavedTime", &EnemyShooting::SavedTime);
    s.Field("DelayTime", &EnemyShooting::DelayTime);

    s.Method("GunChanged", &EnemyShooting::GunChanged);
}

}  // namespace skirmish
