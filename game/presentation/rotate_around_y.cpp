/*
 * Turns the object in steps sized by frame time: at the default speed a 0.05 s frame adds 1
 * degree.
 */
#include "game/presentation/rotate_around_y.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace skirmish {

void RotateAroundY::OnFrame() {
    transform().Rotate({0, sk::Time::deltaTime() * 20 * _custom_speed, 0});
}

void RotateAroundY::Describe(sk::Schema<RotateAroundY>& s) {
    s.Field("_custom_speed", &RotateAroundY::_custom_speed);
}

}  // namespace skirmish
