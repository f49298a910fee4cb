// The animation parameter changes the game makes on a character (the player and every
// opponent), by the ids of TagManager. Each operation does nothing when the character has no
// controller, or its graph no such parameter.
#pragma once

#include "engine/anim/animation_controller.h"
#include "engine/content/schema.h"
#include "engine/scene/object.h"

namespace skirmish {

class PlayerAnimations : public sk::Component {
  public:
    sk::Ref<sk::AnimationController> anim;  // on the object or a descendant, found when created

    void OnCreate() override;

    void ShootingAnim();
    void ShootingAnimFalse();
    void WalkingAnim();
    void WalkingAnimFalse();
    void DeathAnimation();  // fires "death"
    void DeathBoolSetTrue();
    // Clears "isShooting", "isWalking" and "isChasing", in that order.
    void MakeEveyAnimationForEnemyFalse();
    // Clears the three bools first, so the flight the trigger starts may require them clear.
    void RunAndDeathAnim();
    // Switches the controller off, which freezes the current pose.
    void CloseAllAnimations();

    // Every operation is callable by name (animation events, timers).
    static void Describe(sk::Schema<PlayerAnimations>& s);

  private:
    void SetBool(sk::ParamId parameter, bool value);
    void SetTrigger(sk::ParamId parameter);
};

}  // namespace skirmish
