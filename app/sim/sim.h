// The headless game: the start-up scene at fixed frame steps, as fast as the machine goes,
// driven by a script and recorded in a trace. docs/sim.md describes the options and formats.
#pragma once

#include <ostream>
#include <string>

#include "app/sim/session.h"

namespace sk {

struct SimOptions {
    SessionOptions session;
    float dt = 1.f / 60;     // seconds per frame [> 0]
    float seconds = 60;      // game seconds the run may last at most [> 0]
    std::string script;      // a script file; empty: none
    std::string trace;       // a trace file, "-" for standard output; empty: none
    bool traceUi = false;    // also text, active and vibrate events
    bool autopilot = false;  // the autopilot plays; its inputs go to the trace
};

struct SimSummary {
    int64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int errors = 0;
};

// Exit status: 0 when the run had no errors, 1 when content, store or script steps had errors,
// 2 when the script itself is malformed.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sk
