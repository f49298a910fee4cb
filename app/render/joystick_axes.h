// The joystick's two axes (-1..1, right and up positive) from each way of steering. A drag
// steers first, then the keys, then a gamepad's stick.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/math.h"

namespace sk {

// Canvas units of the joystick's reach: a drag this far is a full tilt.
inline constexpr float kJoystickRadius = 150;

// The joystick as the player holds it, drawn where the drag began.
struct JoystickView {
    bool shown = false;
    Vector2 origin;  // reference canvas units
    Vector2 axes;    // -1..1 each
};

// The drag from `origin` to `current` (canvas units) over `radius`; never longer than 1.
Vector2 DragAxes(Vector2 origin, Vector2 current, float radius);
// Opposite keys cancel; a diagonal is as long as a straight push.
Vector2 KeyAxes(bool left, bool right, bool down, bool up);
// SDL's stick readings (y grows downward) with a round dead zone [0, 1) rescaled so a push
// starts from 0 at its edge.
Vector2 StickAxes(int16_t x, int16_t y, float deadZone);
Vector2 ChooseAxes(std::optional<Vector2> drag, Vector2 keys, Vector2 stick);

}  // namespace sk
