// How fast autopiloted games run: the balance report's batch is this times its games over the
// worker count.
#include <benchmark/benchmark.h>

#include "app/sim/balance_game.h"

namespace {

void BM_AutopilotedLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    uint64_t seed = 1;
    double gameSeconds = 0;
    for (auto _ : state) {
        std::string problem;
        const auto row = sk::PlayBalanceGame(SKIRMISH_SOURCE_CONTENT, level, seed++, &problem);
        if (!row) {
            state.SkipWithError(problem.c_str());
            return;
        }
        gameSeconds += row->seconds;
    }
    state.counters["game_s_per_level"] =
        benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AutopilotedLevel)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
