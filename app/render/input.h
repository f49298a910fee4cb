// The window's input to the game: SDL's mouse, touch, keyboard and controller events mapped
// onto the live on-screen joystick and the UI's buttons and pointer receivers.
#pragma once

#include <SDL.h>

#include "app/render/gamepad.h"
#include "app/render/pointer_input.h"
#include "engine/ui/letterbox.h"

namespace sk {

class Input {
  public:
    explicit Input(const Engine& engine) : pointer_(engine) {}

    // `box` places the canvas in window coordinates of `windowSize`; `mouseCaptured`: the
    // inspector has the mouse, so a press there is not the game's.
    void Handle(const SDL_Event& event, const Letterbox& box, Vector2 windowSize,
                bool mouseCaptured);
    // Sets the live joystick's axes for the coming frame: a drag, else WASD and the arrow
    // keys (unless the inspector has the keyboard), else the controller's stick.
    void Steer(bool keysCaptured);

    const PointerInput& pointer() const { return pointer_; }

  private:
    PointerInput pointer_;
    Gamepad gamepad_;
};

}  // namespace sk
