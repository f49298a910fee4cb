// Vibration requests. They go to a process-wide sink: the window maps them to rumble, the
// simulator's trace and tests listen. Whether the game's settings allow vibration is the
// game's own gate, in front of this.
#pragma once

#include <cstdint>

#include "engine/signal/signal.h"

namespace sk {

class Vibration {
  public:
    // Hands `milliseconds` [>= 0] to every listener; longer than an int holds is capped. A
    // negative request is refused with a warning and reaches no listener.
    static void Vibrate(int64_t milliseconds);
    // The sink: listeners receive each request's milliseconds. Connections are kept until
    // disconnected, across engines.
    static Signal<int>& Requests();
};

}  // namespace sk
