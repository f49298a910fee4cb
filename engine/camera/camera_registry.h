// The engine's enabled cameras and virtual cameras, kept by their OnEnabled / OnDisabled so that
// finding the main or the live camera never searches the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/engine.h"

namespace sk {

class Camera;
class VirtualCamera;

class CameraRegistry final : public EngineService {
  public:
    explicit CameraRegistry(Engine&) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Enabled cameras in creation order.
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }

    // Returns the enable order: later enables get larger numbers.
    uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    const std::vector<Ref<VirtualCamera>>& virtualCameras() const { return virtualCameras_; }

  private:
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<VirtualCamera>> virtualCameras_;
    uint64_t enables_ = 0;
};

}  // namespace sk
