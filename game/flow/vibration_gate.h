// The game's one way to vibrate the device: requests pass only while the player's vibration
// setting is on.
#pragma once

#include <cstdint>

namespace skirmish {

class VibrationGate {
  public:
    // Dropped when vibration is off, or before the flow manager exists to say.
    static void Vibrate(int64_t milliseconds);
};

}  // namespace skirmish
