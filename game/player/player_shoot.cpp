/*
 * Two activities share `found_`: the fixed step decides on shots, and a repeating call marks the
 * closest opponent. Each runs its own query and picks from the result at once, so nothing in
 * `found_` is kept between them. A shot passes its checks in OnFixedStep, then finishes in the
 * Shot routine after a wait, where muzzle, gun and target are tested again. The interval comes
 * from the gun through GunChanged, so a gun assigned to `gunSO` directly leaves the old
 * `DelayTime` in force.
 */
#include "game/player/player_shoot.h"

#include <cmath>

#include "engine/anim/animation_controller.h"
#include "engine/content/clone.h"
#include "engine/core/time.h"
#include "engine/device/sound.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_view.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/vibration_gate.h"
#include "game/player/bullet.h"
#include "game/presentation/helper.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

// The ring's own bool, which shares its name (and so its id) with the characters' trigger.
const sk::ParamId kRingMarkedBool = TagManager::DEATH_TRIGGER;
// A starting capacity, not a limit on the number of hits.
constexpr size_t kExpectedOverlaps = 32;
constexpr float kDegreesToRadians = 3.14159265f / 180.f;

}  // namespace

void PlayerShoot::OnCreate() {
    found_.reserve(kExpectedOverlaps);
}

void PlayerShoot::OnFirstFrame() {
    // The method is named by a string, the same one Describe registers; rename both together.
    CallEvery("CheckTargetAround", 0, kMarkingPeriod);
    playerAnim = object().GetComponentInParent<PlayerAnimations>();
    _pmc = object().GetComponentInParent<PlayerMovementController>();
    // Loads the interval of the gun set in the content. Without a gun, `DelayTime` keeps its
    // content value.
    GunChanged();
}

void PlayerShoot::OnFixedStep() {
    PlayerMovementController* movement = _pmc.get();
    // Returns before `SavedTime` is touched, so time spent walking counts toward the interval and
    // a shot can follow as soon as the character stops.
    if (movement && movement->isMoving) {
        if (PlayerAnimations* animations = playerAnim.get()) {
            animations->ShootingAnimFalse();
        }
        return;
    }
    const float now = sk::Time::time();
    // The comparison is strict: with `SavedTime` 10 and `DelayTime` 0.5, a step at 10.5 is still
    // refused and the next one passes.
    if (!(now - SavedTime > DelayTime) || !gunSO) {
        return;
    }
    // The interval restarts on every attempt, whether or not a shot follows.
    SavedTime = now;

    const sk::Vector3 position = transform().position();
    sk::Physics::OverlapSphere(position, kFiringRadius, targetMask, found_);
    sk::Transform* target = Helper::GetClosestTarget(found_, position);
    if (!target) {
        return;
    }
    const sk::Vector3 toTarget = target->position() - position;
    const float distance = toTarget.magnitude();
    // The angle is taken in three dimensions, so a height difference counts against the cone too.
    // With `viewAngles` 90 the target must be less than 45 degrees off the forward axis; with 0
    // nothing passes.
    const sk::Vector3 dir = toTarget.normalized();
    // The facing before any turn: a target outside the current cone is not fired at.
    if (!(sk::Angle(dir, transform().forward()) < viewAngles * 0.5f)) {
        return;
    }
    // The ray ends at the target's position, so an obstacle behind the target does not block the
    // shot. A target at this very position gives no direction to cast along, and the test is
    // skipped.
    if (dir != sk::Vector3::zero() && sk::Physics::Raycast(position, dir, distance, obstacleMask)) {
        return;
    }
    if (movement) {
        movement->ShootingRotationHandler(target->position());
    }
    if (PlayerAnimations* animations = playerAnim.get()) {
        animations->ShootingAnim();
    }
    // The target travels as a reference, because it may be gone when the wait ends; Shot tests it
    // before use.
    StartRoutine(Shot(target));
    VibrationGate::Vibrate(kShotVibrationMs);
}

// The gun is read after the wait, so a gun switched meanwhile fires its own bullet and muzzle.
sk::TimedRoutine PlayerShoot::Shot(sk::Ref<sk::Transform> target) {
    co_await sk::Seconds(kShotDelay);
    sk::Transform* muzzle = spawnPosition.get();
    if (!muzzle) {
        co_return;
    }
    const sk::Vector3 from = muzzle->position();
    if (shootedParticleEffect) {
        sk::Clone(*shootedParticleEffect, from, sk::Quaternion::identity());
    }
    // The flash above needs only the muzzle; the bullet and its sound also need a gun with a
    // prefab.
    const GunSO* gun = gunSO.get();
    if (!gun || !gun->bulletPrefab) {
        co_return;
    }
    sk::SceneObject* bullet = sk::Clone(*gun->bulletPrefab, from, muzzle->rotation());
    sk::Sound::Play(sk::SoundCue::Shot);
    // A target gone during the wait leaves the muzzle's own line of fire as the record.
    const sk::Vector3 dir = target ? (target->position() - from).normalized()
                                   : muzzle->rotation() * sk::Vector3::back();
    if (Bullet* armed = bullet->GetComponent<Bullet>()) {
        armed->BulletFired(dir, true);
    }
}

// This step only marks. An opponent marked earlier keeps its red ring when another becomes the
// closest, until OnVolumeExit resets it, so several can be red at once.
void PlayerShoot::CheckTargetAround() {
    const sk::Vector3 position = transform().position();
    sk::Physics::OverlapSphere(position, kMarkingRadius, targetMask, found_);
    if (sk::Transform* target = Helper::GetClosestTarget(found_, position)) {
        SetRing(target->object(), redMaterial.get(), true);
    }
}

void PlayerShoot::OnVolumeExit(sk::Collider& other) {
    if (other.object().CompareTag(TagManager::ENEMY_TAG)) {
        SetRing(other.object(), whiteMat.get(), false);
    }
}

// Changes the material and the animation bool together so that they agree. An opponent without an
// EnemyController or a ring is left alone, and a ring without an animation controller still gets
// its material.
void PlayerShoot::SetRing(sk::SceneObject& opponent, sk::MaterialAsset* material,
                          bool marked) const {
    const EnemyController* enemy = opponent.GetComponent<EnemyController>();
    sk::MeshView* ring = enemy ? enemy->circleAroundEnemy.get() : nullptr;
    if (!ring) {
        return;
    }
    ring->material = material;
    if (auto* animation = ring->object().GetComponent<sk::AnimationController>()) {
        animation->SetBool(kRingMarkedBool, marked);
    }
}

// `SavedTime` is not reset, so time already waited counts for the new gun: 0.4 s after the last
// attempt, a gun with a `fireRate` of 0.3 may fire on the next step.
void PlayerShoot::ChangeGun(sk::Ref<GunSO> gunSo) {
    gunSO = gunSo;
    GunChanged();
}

void PlayerShoot::GunChanged() {
    if (const GunSO* gun = gunSO.get()) {
        DelayTime = gun->fireRate;
    }
}

// Sine goes to x and cosine to z, so 0 degrees is +z and 90 is +x. A local angle of 60 on an
// object with heading 30 becomes 90 and gives about (1, 0, 0).
sk::Vector3 PlayerShoot::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) {
        angleInDegrees += transform().eulerAngles().y;
    }
    const float a = angleInDegrees * kDegreesToRadians;
    return {std::sin(a), 0, std::cos(a)};
}

void PlayerShoot::Describe(sk::Schema<PlayerShoot>& s) {
    s.Field("spawnPosition", &PlayerShoot::spawnPosition);
    s.Field("gunSO", &PlayerShoot::gunSO);
    s.Field("targetMask", &PlayerShoot::targetMask);
    s.Field("obstacleMask", &PlayerShoot::obstacleMask);
    s.Field("shootedParticleEffect", &PlayerShoot::shootedParticleEffect);
    s.Field("redMaterial", &PlayerShoot::redMaterial);
    s.Field("whiteMat", &PlayerShoot::whiteMat);
    s.Field("viewAngles", &PlayerShoot::viewAngles).Range(0, 360);
    s.Field("viewRadius", &PlayerShoot::viewRadius);
    s.Field("SavedTime", &PlayerShoot::SavedTime);
    s.Field("DelayTime", &PlayerShoot::DelayTime);

    s.Method("CheckTargetAround", &PlayerShoot::CheckTargetAround);
    s.Method("GunChanged", &PlayerShoot::GunChanged);
}

}  // namespace skirmish
