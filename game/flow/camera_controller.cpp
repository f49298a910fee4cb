/*
 * Eases the rig towards the player's position on each frame, and leaves it where it is while there
 * is no player.
 */
#include "game/flow/camera_controller.h"

#include <limits>

#include "engine/core/time.h"

namespace skirmish {

void CameraController::OnFrame() {
    const sk::Transform* target = player.get();
    if (!target) {
        return;
    }
    sk::Transform& rig = transform();
    // The infinite limit leaves the catch-up speed uncapped, and passing the real frame time keeps
    // the motion alike at different frame rates.
    rig.setPosition(sk::SmoothDamp(rig.position(), target->position(), velocity, smoothing,
                                   std::numeric_limits<float>::infinity(), sk::Time::deltaTime()));
}

void CameraController::Describe(sk::Schema<CameraController>& s) {
    s.Field("smoothing", &CameraController::smoothing);
}

}  // namespace skirmish
