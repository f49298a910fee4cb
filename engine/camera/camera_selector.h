// Sits on the main camera. Each OnLateFrame it makes the enabled virtual camera with the highest
// priority live (ties: the one enabled last) and puts the main camera at its pose, shaken by its
// noise stage when that is enabled. A change of live camera is a cut: no blend. With no enabled
// virtual camera the main camera stays where it is.
// OnLateFrames run in creation order, so targets that other OnLateFrames move after the selector's
// are followed one frame late; move follow targets in OnFrame.
#pragma once

#include "engine/camera/virtual_camera.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

class CameraSelector : public Component {
  public:
    void OnLateFrame() override;

    // The camera made live by the last OnLateFrame, or nullptr.
    VirtualCamera* liveCamera() const { return live_.get(); }

    // No authored fields: the live camera is worked out every frame.
    static void Describe(Schema<CameraSelector>&) {}

  private:
    Ref<VirtualCamera> live_;
};

}  // namespace sk
