// A virtual camera: a pose the main camera can take. The selector on the main camera makes the
// enabled one with the highest priority live (ties: the one enabled last).
#pragma once

#include <cstdint>

#include "engine/camera/camera_pose.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace sk {

class CameraNoise;

class VirtualCamera : public Component {
  public:
    int priority = 10;
    Ref<Transform> follow;               // when set, the camera stands at its position + offset
    Vector3 followOffset = {0, 0, -10};  // world units, world axes
    Ref<Transform> lookAt;               // when set, the camera faces its position

    // Without a follow target, this object's position; without a look-at target (or with one
    // at the camera's own position), this object's rotation.
    CameraPose Pose() const;
    // The noise stage on this object, or nullptr.
    CameraNoise* noise() const;
    // Larger for a later enable; 0 while disabled.
    uint64_t enableOrder() const { return enableOrder_; }

    void OnEnabled() override;
    void OnDisabled() override;

    static void Describe(Schema<VirtualCamera>& s);

  private:
    uint64_t enableOrder_ = 0;
};

}  // namespace sk
