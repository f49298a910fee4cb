// The headless run of level 1 as `skirmish sim` makes it: a fresh engine on the shipped content
// (read once, outside the loop) building its navigation meshes ahead as the runner's does. The
// boot alone: the start-up scene loaded and its first frame run, which loads level 1. The whole
// level: START pressed at 0.5 s, then the player left alone until 19 s, when the level is over.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/shipped_game.h"
#include "engine/scene/engine.h"
#include "game/flow/ui_manager.h"

namespace skirmish {
namespace {

constexpr float kDt = ShippedGame::kDt;

void BM_BootToLevelOne(benchmark::State& state) {
    const ShippedContent shipped;
    if (!shipped.ready()) {
        state.SkipWithError("the shipped content or the store did not open");
        return;
    }
    size_t objects = 0;
    for (auto _ : state) {
        std::unique_ptr<sk::Engine> engine = shipped.Boot();
        engine->Frame(kDt);
        objects = engine->objectCount();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BootToLevelOne)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelOneLeftAlone(benchmark::State& state) {
    constexpr int kStartFrame = 30;   // 0.5 s
    constexpr int kLastFrame = 1140;  // 19 s
    const ShippedContent shipped;
    if (!shipped.ready()) {
        state.SkipWithError("the shipped content or the store did not open");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<sk::Engine> engine = shipped.Boot();
        for (int frame = 1; frame <= kLastFrame; ++frame) {
            if (frame == kStartFrame + 1) {
                UIManager::Instance->StartAllTheGameWithButtn();
            }
            engine->Frame(kDt);
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    // Game seconds per wall second: how many times faster than real time the level runs.
    state.counters["x_real_time"] =
        benchmark::Counter(kLastFrame * kDt, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LevelOneLeftAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace skirmish
