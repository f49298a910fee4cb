#include "app/sim/sim.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/sim/script_runner.h"
#include "app/sim/trace.h"
#include "engine/device/vibration.h"
#include "engine/scene/paths.h"
#include "engine/signal/signal.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace sk {
namespace {

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Connects the engine's notices to the trace for the length of a run.
class TraceWiring {
  public:
    TraceWiring(Session& session, Trace& trace, bool ui) : session_(session) {
        Engine& engine = session.engine();
        loaded_ = engine.sceneLoaded().Connect([&trace, &engine](int index) {
            trace.Write("scene_loaded", {{"index", index}, {"name", engine.activeSceneName()}});
        });
        session.store().SetWriteObserver([&trace](std::string_view key, double value) {
            trace.Write("store_write", {{"key", key}, {"value", value}});
        });
        SignalTrace::SetHook([&trace](std::string_view name) {
            trace.Write("signal", {{"name", name}});
        });
        if (!ui) {
            return;
        }
        Text::SetObserver([&trace](const Text& label) {
            trace.Write("text", {{"object", PathOf(label.object())}, {"text", label.text()}});
        });
        active_ = engine.activeChanged().Connect([&trace](SceneObject& object) {
            if (object.GetComponentInParent<Canvas>()) {
                trace.Write("active",
                            {{"object", PathOf(object)}, {"active", object.activeSelf()}});
            }
        });
        vibrate_ = Vibration::Requests().Connect([&trace](int ms) {
            trace.Write("vibrate", {{"ms", ms}});
        });
    }
    ~TraceWiring() {
        Engine& engine = session_.engine();
        engine.sceneLoaded().Disconnect(loaded_);
        engine.activeChanged().Disconnect(active_);
        Vibration::Requests().Disconnect(vibrate_);
        session_.store().SetWriteObserver(nullptr);
        SignalTrace::SetHook(nullptr);
        Text::SetObserver(nullptr);
    }

  private:
    Session& session_;
    ConnectionId loaded_ = 0, active_ = 0, vibrate_ = 0;
};

}  // namespace

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    Script script;
    if (!options.script.empty()) {
        std::string text;
        if (!ReadFile(options.script, text)) {
            err << options.script << ": cannot be read\n";
            return 2;
        }
        std::vector<std::string> problems;
        if (!ParseScript(text, options.script, script, problems)) {
            for (const std::string& p : problems) {
                err << p << '\n';
            }
            return 2;
        }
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
        TraceWiring wiring(*session, trace, options.traceUi);
        ScriptRunner runner(std::move(script), session->engine(), session->content(), trace);
        session->Boot();
        const Clock& clock = session->engine().clock();
        while (runner.RunDue() && clock.time + 1e-9 < options.seconds) {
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
