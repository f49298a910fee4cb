/*
 * Holds the engine's Animation service slot for its own lifetime and passes the frame's delta to
 * the controllers registered with it.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animation_controller.h"
#include "engine/core/time.h"

namespace sk {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    engine_.SetService(ServiceSlot::Animation, this);
}

AnimationSystem::~AnimationSystem() {
    engine_.SetService(ServiceSlot::Animation, nullptr);
}

void AnimationSystem::Step() {
    // Read once before the loop, so the controllers stepped in a frame share one delta.
    const float dt = Time::deltaTime();
    controllers_.ForEach([dt](AnimationController* c) { c->Step(dt); });
}

void AnimationSystem::Add(AnimationController& controller) {
    controllers_.Add(&controller);
}

void AnimationSystem::Remove(AnimationController& controller) {
    controllers_.Remove(&controller);
}

}  // namespace sk
