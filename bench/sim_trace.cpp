// Cost of the trace: one line handed to its file, and a traced autopiloted run as
// `skirmish sim --autopilot --trace FILE --trace-ui` makes it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/sim/sim.h"
#include "app/sim/trace.h"
#include "engine/core/time.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps two bench processes running at once from writing the same file.
// Both benchmarks here share the path, so each removes the file when it ends.
fs::path TraceFile() {
    return fs::temp_directory_path() / ("sim-trace-bench-" + std::to_string(getpid()) + ".jsonl");
}

// Counts newline bytes, so a last line without one is not counted, and a file that cannot be
// opened gives 0.
double LineCount(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return static_cast<double>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

void BM_TraceLineToFile(benchmark::State& state) {
    const fs::path file = TraceFile();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    sk::Clock clock;
    sk::Time::Bind(&clock);
    sk::Trace trace(&out);
    int value = 0;
    for (auto _ : state) {
        trace.Write("store_write", {{"key", "Score"}, {"value", ++value}});
    }
    // The clock is a local, so it is unbound before it goes out of scope; otherwise Time would
    // keep a pointer to a dead object.
    sk::Time::Bind(nullptr);
    out.close();
    fs::remove(file);
}
BENCHMARK(BM_TraceLineToFile);

void BM_TracedAutopilotRun(benchmark::State& state) {
    sk::SimOptions options;
    options.session.contentDir = SKIRMISH_SOURCE_CONTENT;
    options.session.freshStore = true;
    options.session.seed = 1;
    options.seconds = static_cast<float>(state.range(0));
    options.trace = TraceFile().string();
    options.traceUi = true;
    options.autopilot = true;
    for (auto _ : state) {
        // New streams for each run, so one run's text does not pile up into the next.
        std::ostringstream out, err;
        if (sk::RunSim(options, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    // Counted after the timed loop, so reading the file back adds nothing to the measured time.
    state.counters["trace_lines"] = benchmark::Counter(LineCount(options.trace));
    fs::remove(options.trace);
}
BENCHMARK(BM_TracedAutopilotRun)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
