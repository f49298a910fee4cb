/*
 * Works out the pose a virtual camera offers and keeps its place in the registry while it is
 * enabled. The pose is computed from the current transforms at each call, so nothing here needs
 * updating when a target moves.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_registry.h"
#include "engine/scene/engine.h"

namespace sk {

CameraPose VirtualCamera::Pose() const {
    CameraPose pose{transform().position(), transform().rotation()};
    if (const Transform* target = follow.get()) {
        // The offset ignores the target's rotation: a target at (3, 1, 0) with the default offset
        // puts the camera at (3, 1, -10).
        pose.position = target->position() + followOffset;
    }
    if (const Transform* target = lookAt.get()) {
        // Measured from the position after following, so the follow step has to come first.
        const Vector3 toTarget = target->position() - pose.position;
        if (toTarget.sqrMagnitude() > 0) {
            pose.rotation = Quaternion::LookRotation(toTarget);
        }
    }
    return pose;
}

CameraNoise* VirtualCamera::noise() const {
    return object().GetComponent<CameraNoise>();
}

void VirtualCamera::OnEnabled() {
    // Each enable takes a fresh number, so switching a camera off and on again makes it win ties.
    enableOrder_ = engine().Service<CameraRegistry>().Add(*this);
}

void VirtualCamera::OnDisabled() {
    enableOrder_ = 0;
    if (CameraRegistry* registry = engine().FindService<CameraRegistry>()) {
        registry->Remove(*this);
    }
}

void VirtualCamera::Describe(Schema<VirtualCamera>& s) {
    s.Field("priority", &VirtualCamera::priority);
    s.Field("follow", &VirtualCamera::follow);
    s.Field("followOffset", &VirtualCamera::followOffset);
    s.Field("lookAt", &VirtualCamera::lookAt);
}

}  // namespace sk
