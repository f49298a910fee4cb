// Code attached to one state of an animation graph. Every controller makes its own instances
// (one per state that lists the type), so two opponents never share behaviour state. Objects,
// so game code can hold them by Ref; they die with their controller or its next graph.
#pragma once

#include "engine/scene/object.h"

namespace sk {

class AnimationController;

class StateBehaviour : public Object {
  public:
    // The state was entered (after the previous state's OnStateExit, in the same update).
    virtual void OnStateEnter(AnimationController& /*controller*/) {}
    // Every update while the state is current, the entering update included.
    virtual void OnStateUpdate(AnimationController& /*controller*/) {}
    // A transition leaves the state.
    virtual void OnStateExit(AnimationController& /*controller*/) {}
};

}  // namespace sk
