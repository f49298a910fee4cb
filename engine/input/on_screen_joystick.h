// The on-screen joystick: two axes in -1..1 (right and up positive) that the window (drag,
// touch, keys, gamepad), the simulator's joystick action or a test sets, and game code reads.
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {

class OnScreenJoystick : public Component {
  public:
    float Horizontal() const { return horizontal_; }
    float Vertical() const { return vertical_; }
    Vector2 Direction() const { return {horizontal_, vertical_}; }

    // Each axis is clamped to -1..1 on its own; NaN counts as centred (0).
    void SetAxes(float horizontal, float vertical);

    // The enabled joystick that was enabled last, or nullptr.
    static OnScreenJoystick* Live();

    void OnEnabled() override;
    // A hidden or switched-off joystick is not held: both axes go back to 0.
    void OnDisabled() override;

    // No authored fields: the axes are input of the moment, centred when it comes to life.
    static void Describe(Schema<OnScreenJoystick>&) {}

  private:
    float horizontal_ = 0;
    float vertical_ = 0;
};

}  // namespace sk
