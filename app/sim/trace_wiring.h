// Connects the engine's notices to a trace for the length of a run: scene loads, store writes,
// named signals, and with `ui` also label texts, objects shown and hidden under a canvas,
// vibration requests and the sounds heard. The headless runner and the scripted window both trace
// through it.
#pragma once

#include "app/sim/session.h"
#include "app/sim/trace.h"
#include "engine/signal/signal.h"

namespace sk {

class TraceWiring {
  public:
    TraceWiring(Session& session, Trace& trace, bool ui);
    ~TraceWiring();
    TraceWiring(const TraceWiring&) = delete;
    TraceWiring& operator=(const TraceWiring&) = delete;

  private:
    Session& session_;
    ConnectionId loaded_ = 0, active_ = 0, vibrate_ = 0, sound_ = 0;
};

}  // namespace sk
