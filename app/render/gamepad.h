// The first game controller plugged in: its left stick steers, and the game's vibration
// requests become its rumble while it is there.
#pragma once

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/signal/signal.h"

namespace sk {

class Gamepad {
  public:
    Gamepad();
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Controller added and removed events; others are ignored.
    void Handle(const SDL_Event& event);
    // Zero without a controller.
    Vector2 stick() const;

  private:
    void Rumble(int milliseconds);

    SDL_GameController* controller_ = nullptr;
    ConnectionId vibration_ = 0;
};

}  // namespace sk
