// Keeps its object turned like a picture facing the main camera: its forward along the
// camera's backward direction, its up along the camera's up. Does nothing once that camera is
// gone.
#pragma once

#include "engine/camera/camera.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace skirmish {

class LookatCamera : public sk::Component {
  public:
    sk::Ref<sk::Camera> camera;  // the main camera, taken on the first frame

    void OnFirstFrame() override;
    void OnFrame() override;

    static void Describe(sk::Schema<LookatCamera>& s);
};

}  // namespace skirmish
