// Steps every live animation controller of an engine once per frame, in the Animation slot
// (after OnFrame, routines and tweens, so this frame's parameters and triggers count), in
// controller creation order.
//
// The step is the frame's scaled delta: at time scale 0 clips stand still and no clip event
// fires, but transitions are still evaluated and behaviours still get OnStateUpdate, so a
// paused game's menus can drive their own controllers through parameters.
#pragma once

#include <cstddef>

#include "engine/core/safe_list.h"
#include "engine/scene/engine.h"

namespace sk {

class AnimationController;

class AnimationSystem final : public EngineService, public FrameService {
  public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    void Step() override;

    // Called by controllers as they are switched on and off. One switched on during the step
    // waits for the next frame, unless it was switched off in that same step.
    void Add(AnimationController& controller);
    void Remove(AnimationController& controller);
    size_t liveCount() const { return controllers_.size(); }

  private:
    Engine& engine_;
    SafeList<AnimationController*, ByCreationOrder> controllers_;
};

}  // namespace sk
