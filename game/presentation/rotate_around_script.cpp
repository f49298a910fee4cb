/*
 * Scales each frame's turn by its length, so the speed does not depend on frame rate: 2 degrees
 * per second by default.
 */
#include "game/presentation/rotate_around_script.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace skirmish {

void RotateAroundScript::OnFrame() {
    transform().Rotate({0, 0, sk::Time::deltaTime() * 20 * _custom_speed});
}

void RotateAroundScript::Describe(sk::Schema<RotateAroundScript>& s) {
    s.Field("_custom_speed", &RotateAroundScript::_custom_speed);
}

}  // namespace skirmish
