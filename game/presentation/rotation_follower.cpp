#include "game/presentation/rotation_follower.h"

namespace skirmish {

void RotationFollower::OnEnabled() {
    // Right away too: a screen shown this frame already shows the target's turn.
    OnLateFrame();
}

void RotationFollower::OnLateFrame() {
    if (const sk::Transform* followed = target.get()) {
        transform().setLocalRotation(followed->localRotation());
    }
}

void RotationFollower::Describe(sk::Schema<RotationFollower>& s) {
    s.Field("target", &RotationFollower::target);
}

}  // namespace skirmish
