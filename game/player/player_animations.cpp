/*
 * Turns the game's animation requests into parameter changes on one controller, which OnCreate
 * looks up once and keeps. The named operations go through SetBool and SetTrigger, where a missing
 * controller is tolerated, while CloseAllAnimations bypasses them to switch the controller itself
 * off. The shooting and walking flags are set and cleared by separate calls, so whoever sets one
 * must also see that it is cleared.
 */
#include "game/player/player_animations.h"

#include "engine/scene/scene_object.h"
#include "game/tag_manager.h"

namespace skirmish {

void PlayerAnimations::OnCreate() {
    anim = object().GetComponentInChildren<sk::AnimationController>();
}

void PlayerAnimations::ShootingAnim() {
    SetBool(TagManager::SHOOTING_BOOL_ANIM, true);
}

void PlayerAnimations::ShootingAnimFalse() {
    SetBool(TagManager::SHOOTING_BOOL_ANIM, false);
}

void PlayerAnimations::WalkingAnim() {
    SetBool(TagManager::WALKING_BOOL_ANIM, true);
}

void PlayerAnimations::WalkingAnimFalse() {
    SetBool(TagManager::WALKING_BOOL_ANIM, false);
}

// Leaves the walking and shooting flags as they are, unlike RunAndDeathAnim.
void PlayerAnimations::DeathAnimation() {
    SetTrigger(TagManager::DEATH_TRIGGER);
}

// No operation in this class sets this flag back to false.
void PlayerAnimations::DeathBoolSetTrue() {
    SetBool(TagManager::DEATH_BOOL_ANIM, true);
}

void PlayerAnimations::MakeEveyAnimationForEnemyFalse() {
    SetBool(TagManager::SHOOTING_BOOL_ANIM, false);
    SetBool(TagManager::WALKING_BOOL_ANIM, false);
    SetBool(TagManager::CHASING_BOOL_ANIM, false);
}

void PlayerAnimations::RunAndDeathAnim() {
    MakeEveyAnimationForEnemyFalse();
    SetTrigger(TagManager::RUN_AND_SEARCH_TRIGGER);
}

void PlayerAnimations::CloseAllAnimations() {
    if (sk::AnimationController* controller = anim.get()) {
        // Nothing in this class turns the controller on again, so a later flag or trigger call
        // does not undo this.
        controller->setEnabled(false);
    }
}

void PlayerAnimations::SetBool(sk::ParamId parameter, bool value) {
    if (sk::AnimationController* controller = anim.get()) {
        controller->SetBool(parameter, value);
    }
}

void PlayerAnimations::SetTrigger(sk::ParamId parameter) {
    if (sk::AnimationController* controller = anim.get()) {
        controller->SetTrigger(parameter);
    }
}

// Registers operations only; anim is left out and gets its value in OnCreate.
void PlayerAnimations::Describe(sk::Schema<PlayerAnimations>& s) {
    s.Method("ShootingAnim", &PlayerAnimations::ShootingAnim);
    s.Method("ShootingAnimFalse", &PlayerAnimations::ShootingAnimFalse);
    s.Method("WalkingAnim", &PlayerAnimations::WalkingAnim);
    s.Method("WalkingAnimFalse", &PlayerAnimations::WalkingAnimFalse);
    s.Method("DeathAnimation", &PlayerAnimations::DeathAnimation);
    s.Method("DeathBoolSetTrue", &PlayerAnimations::DeathBoolSetTrue);
    s.Method("MakeEveyAnimationForEnemyFalse", &PlayerAnimations::MakeEveyAnimationForEnemyFalse);
    s.Method("RunAndDeathAnim", &PlayerAnimations::RunAndDeathAnim);
    s.Method("CloseAllAnimations", &PlayerAnimations::CloseAllAnimations);
}

}  // namespace skirmish
