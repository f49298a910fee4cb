/*
 * Measures what the engine itself costs per frame, with components and routines that do next to
 * nothing. Each benchmark builds its own engine and objects before its timed loop, so that
 * creating them is not counted. The frame and routine benchmarks report components or routines as
 * items, which gives a time for one of them; the Ref check times a single call.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

class Spinner : public Component {
  public:
    void OnFrame() override { angle += 1.f; }
    float angle = 0;
};

// Engine overhead of the frame per component: 1,000 objects with one per-frame component each.
void BM_FrameWith1000Components(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        engine.CreateObject("o")->AddComponent<Spinner>();
    }
    // An untimed frame first, so that the components' first-frame work stays out of the
    // measurement.
    engine.Frame(1.f / 60);
    for (auto _ : state) {
        engine.Frame(1.f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Components);

// Pools switch objects off and on all the time: N of the 1,000 leave and rejoin each frame.
void BM_FrameWith1000ComponentsNToggled(benchmark::State& state) {
    Engine engine;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        objects.push_back(engine.CreateObject("o"));
        objects.back()->AddComponent<Spinner>();
    }
    // N = 10 gives a step of 100 and toggles objects 0, 100, up to 900. N should divide 1000: 3
    // would give a step of 333 and toggle four objects.
    const auto step = static_cast<size_t>(1000 / state.range(0));
    engine.Frame(1.f / 60);
    for (auto _ : state) {
        // All N go off before the first comes back on, so they are out at the same time.
        for (size_t i = 0; i < objects.size(); i += step) {
            objects[i]->SetActive(false);
        }
        for (size_t i = 0; i < objects.size(); i += step) {
            objects[i]->SetActive(true);
        }
        engine.Frame(1.f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000ComponentsNToggled)->Arg(1)->Arg(10)->Arg(100);

// Never finishes by itself: each resume adds one and waits again. The counter is held by pointer
// and must outlive the resumes.
TimedRoutine Forever(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

class Host : public Component {};

// One frame resumes all 10,000 routines.
void BM_Resume10000Routines(benchmark::State& state) {
    Engine engine;
    Host* host = engine.CreateObject("host")->AddComponent<Host>();
    int counter = 0;
    // Started once, outside the loop, so the passes time resuming and not starting.
    for (int i = 0; i < 10000; ++i) {
        host->StartRoutine(Forever(&counter));
    }
    for (auto _ : state) {
        engine.Frame(1.f / 60);
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000Routines);

// Waits a single time and then ends, so the frame in each pass below can finish that pass's batch
// instead of letting routines pile up.
TimedRoutine Once() {
    co_await NextFrame();
}

void BM_Start10000Routines(benchmark::State& state) {
    Engine engine;
    Host* host = engine.CreateObject("host")->AddComponent<Host>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            host->StartRoutine(Once());
        }
        engine.Frame(1.f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Start10000Routines);

void BM_RefCheck(benchmark::State& state) {
    Engine engine;
    Ref<SceneObject> ref(engine.CreateObject("o"));
    // The object stays alive throughout, so this is the cost of checking a reference that still
    // holds.
    for (auto _ : state) {
        benchmark::DoNotOptimize(ref.get());
    }
}
BENCHMARK(BM_RefCheck);

}  // namespace
}  // namespace sk
