/*
 * Runs one headless game from start to summary. The script and the trace file are dealt with
 * before the session is opened, so a bad path or script fails before any content is loaded. Each
 * pass of the loop then runs the due script steps, lets the autopilot act if there is one, and
 * advances the engine by a fixed dt.
 */
#include "app/sim/sim.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/sim/autopilot.h"
#include "app/sim/script_runner.h"
#include "app/sim/trace.h"
#include "app/sim/trace_wiring.h"

namespace sk {

// Status 2 also covers a trace file that cannot be opened.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    Script script;
    if (!options.script.empty() && !ReadScriptFile(options.script, script, err)) {
        return 2;
    }

    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (options.trace == "-") {
        traceOut = &out;
    } else if (!options.trace.empty()) {
        traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << options.trace << ": cannot be written\n";
            return 2;
        }
        traceOut = &traceFile;
    }
    // With the trace on standard output, the summary goes to the error stream.
    std::ostream& summaryOut = traceOut == &out ? err : out;

    std::unique_ptr<Session> session = Session::Open(options.session, err);
    if (!session) {
        return 1;
    }
    Trace trace(traceOut);
    SimSummary summary;
    const auto wallStart = std::chrono::steady_clock::now();
    {
        // Connected before Boot so that the start-up scene's load is traced too. The inner block
        // ends the wiring, runner and autopilot while the session and trace they refer to are
        // still alive.
        TraceWiring wiring(*session, trace, options.traceUi);
        ScriptRunner runner(std::move(script), session->engine(), session->content(), trace);
        std::optional<Autopilot> autopilot;
        if (options.autopilot) {
            autopilot.emplace(session->engine(), trace, options.session.seed.value_or(0));
        }
        session->Boot();
        const Clock& clock = session->engine().clock();
        // RunDue comes first, so steps at 0 run before the first frame and steps at the very limit
        // still run. With dt 0.5, a limit of 2 and a clock that advances by dt, there are four
        // frames, and a step at 2 is carried out before the loop ends.
        while (runner.RunDue() && clock.time + 1e-9 < options.seconds) {
            if (autopilot) {
                autopilot->Step(clock.time);
            }
            session->engine().Frame(options.dt);
        }
        summary.errors = runner.errors();
        summary.frames = clock.frameCount;
        summary.gameSeconds = clock.time;
    }
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    char line[160];
    std::snprintf(line, sizeof line, "sim: %lld frames, %.3f game s, %.3f wall s, %d errors",
                  static_cast<long long>(summary.frames), summary.gameSeconds, summary.wallSeconds,
                  summary.errors);
    summaryOut << line << '\n';
    return summary.errors == 0 ? 0 : 1;
}

}  // namespace sk
