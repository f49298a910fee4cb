/*
 * Each frame turns the joystick's deflection into `_direction`, sets the walking state and the
 * heading from it, then adds a downward pull and passes the scaled vector to the character mover.
 * The references looked up in OnCreate are tested before each use, so a missing animator or mover
 * skips just its own part. `isMoving` is the state shared with PlayerShoot, which calls
 * ShootingRotationHandler only while it is false, so the two kinds of turn do not compete.
 */
#include "game/player/player_movement_controller.h"

#include "engine/core/time.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

constexpr float kWalkSpeed = 1.3f;        // world units per second at full deflection
constexpr float kShootingTurnRate = 105;  // fraction of the turn per second while aiming

sk::Quaternion HeadingToward(sk::Vector3 direction) {
    return sk::Quaternion::LookRotation({direction.x, 0, direction.z});
}

}  // namespace

void PlayerMovementController::OnCreate() {
    _joystick = engine().FindOne<sk::OnScreenJoystick>();
    _characterController = object().GetComponent<sk::CharacterMover>();
    anim = object().GetComponentInChildren<sk::AnimationController>();
}

void PlayerMovementController::SetWalking(bool walking) {
    if (sk::AnimationController* animator = anim.get()) {
        animator->SetBool(TagManager::WALKING_BOOL_ANIM, walking);
    }
}

void PlayerMovementController::OnFrame() {
    const sk::OnScreenJoystick* joystick = _joystick.get();
    if (!joystick) {
        return;
    }
    const float dt = sk::Time::deltaTime();
    _direction = sk::Vector3::forward() * joystick->Vertical() +
                 sk::Vector3::right() * joystick->Horizontal();
    // Tested before the pull is subtracted below; afterwards y would be non-zero and standing
    // still would go unnoticed.
    if (_direction == sk::Vector3::zero()) {
        SetWalking(false);
        isMoving = false;
    } else {
        isMoving = true;
        SetWalking(true);
        HandleRotation(_direction);
    }
    // Rebuilt every frame, so the pull never builds up into a fall speed.
    _direction.y -= gravity * dt;
    if (sk::CharacterMover* mover = _characterController.get()) {
        // The pull is scaled by the step twice: with gravity 35 and a step of 0.02 s, y is -0.7 at
        // rest and the move is 0.7 * 0.02 * 1.3 = 0.0182 units down.
        mover->Move(_direction * (dt * kWalkSpeed));
    }
}

void PlayerMovementController::HandleRotation(sk::Vector3 currentMovement) {
    sk::Transform& t = transform();
    t.setRotation(sk::Quaternion::Slerp(t.rotation(), HeadingToward(currentMovement),
                                        _rotationFactorPerFrame * sk::Time::deltaTime()));
}

void PlayerMovementController::ShootingRotationHandler(sk::Vector3 target) {
    sk::Transform& t = transform();
    const sk::Vector3 d = target - t.position();
    // A target exactly at this position gives no direction to face, so the heading stays.
    if (d == sk::Vector3::zero()) {
        return;
    }
    t.setRotation(sk::Quaternion::Slerp(t.rotation(), HeadingToward(d),
                                        sk::Time::deltaTime() * kShootingTurnRate));
}

void PlayerMovementController::Describe(sk::Schema<PlayerMovementController>& s) {
    s.Field("_rotationFactorPerFrame", &PlayerMovementController::_rotationFactorPerFrame);
}

}  // namespace skirmish
