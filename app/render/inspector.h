// The F1 overlay: frame times, counts of objects, routines and tweens, the live scene tree,
// and the schema fields of each component on the object picked in it.
#pragma once

#include "engine/scene/engine.h"

namespace sk {

struct FrameStats {
    float frameSeconds = 0;  // from one frame's start to the next
    float workSeconds = 0;   // of that, running and drawing the frame (no waiting)
};

class Inspector {
  public:
    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }

    // Adds the overlay to the current ImGui frame when visible.
    void Draw(Engine& engine, const FrameStats& stats);

  private:
    void DrawTree(Transform& node);
    void DrawSelected();

    bool visible_ = false;
    Ref<SceneObject> selected_;
    float frameMs_ = 0, workMs_ = 0;  // smoothed
};

}  // namespace sk
