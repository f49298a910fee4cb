#include "engine/anim/animation_system.h"

#include <algorithm>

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
    const float dt = Time::deltaTime();
    stepping_ = true;
    // By index: a controller's callbacks may switch others off (their slot goes null).
    for (size_t i = 0; i < controllers_.size(); ++i) {
        if (AnimationController* c = controllers_[i]) {
            c->Step(dt);
        }
    }
    stepping_ = false;
    Settle();
}

void AnimationSystem::Add(AnimationController& controller) {
    if (stepping_) {
        joining_.push_back(&controller);
        return;
    }
    // Creation order, so the order of updates does not depend on enable history.
    auto at = std::upper_bound(controllers_.begin(), controllers_.end(), &controller,
                               [](const AnimationController* a, const AnimationController* b) {
                                   return a->creationOrder() < b->creationOrder();
                               });
    controllers_.insert(at, &controller);
}

void AnimationSystem::Remove(AnimationController& controller) {
    if (std::erase(joining_, &controller) > 0) {
        return;
    }
    auto it = std::find(controllers_.begin(), controllers_.end(), &controller);
    if (it == controllers_.end()) {
        return;
    }
    if (stepping_) {
        *it = nullptr;
        removed_ = true;
    } else {
        controllers_.erase(it);
    }
}

size_t AnimationSystem::liveCount() const {
    return static_cast<size_t>(std::count_if(controllers_.begin(), controllers_.end(),
                                             [](const AnimationController* c) { return c; })) +
           joining_.size();
}

void AnimationSystem::Settle() {
    if (removed_) {
        std::erase(controllers_, nullptr);
        removed_ = false;
    }
    for (AnimationController* c : joining_) {
        Add(*c);
    }
    joining_.clear();
}

}  // namespace sk
