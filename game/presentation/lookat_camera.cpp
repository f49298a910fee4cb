/*
 * Takes the main camera once, then turns the object to match it every frame.
 */
#include "game/presentation/lookat_camera.h"

#include "engine/scene/transform.h"

namespace skirmish {

void LookatCamera::OnFirstFrame() {
    camera = sk::Camera::main();
}

void LookatCamera::OnFrame() {
    const sk::Camera* seen = camera.get();
    if (!seen) {
        return;
    }
    // Only the camera's rotation counts, not its position, so objects off to the side stay
    // parallel too.
    const sk::Quaternion view = seen->transform().rotation();
    transform().setRotation(
        sk::Quaternion::LookRotation(view * sk::Vector3::back(), view * sk::Vector3::up()));
}

void LookatCamera::Describe(sk::Schema<LookatCamera>& s) {
    s.Field("camera", &LookatCamera::camera);
}

}  // namespace skirmish
