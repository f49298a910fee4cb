// Walks a character from the on-screen joystick: world axes, fixed speed, a smooth turn toward
// the walking direction, and "isWalking" kept in step. Also the firing code's quick turn toward
// a target.
#pragma once

#include "engine/anim/animation_controller.h"
#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/object.h"

namespace skirmish {

class PlayerMovementController : public sk::Component {
  public:
    sk::Ref<sk::OnScreenJoystick> _joystick;           // the scene's joystick, found when created
    sk::Ref<sk::CharacterMover> _characterController;  // on the same object
    sk::Ref<sk::AnimationController> anim;             // on the object or a descendant
    sk::Vector3 _direction;                            // rebuilt from the joystick every frame
    float gravity = 35;
    float _rotationFactorPerFrame = 1;  // fraction of the remaining turn per second
    bool isMoving = false;              // the firing code only fires while this is false

    void OnCreate() override;
    // The movement step; does nothing without a joystick.
    void OnFrame() override;

    // Turns part of the way toward the horizontal direction of `currentMovement`.
    void HandleRotation(sk::Vector3 currentMovement);
    // Turns toward `target` (heading only); at a step of 1/105 s or longer, all the way.
    void ShootingRotationHandler(sk::Vector3 target);

    static void Describe(sk::Schema<PlayerMovementController>& s);

  private:
    void SetWalking(bool walking);
};

}  // namespace skirmish
