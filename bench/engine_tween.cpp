#include <benchmark/benchmark.h>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace sk {
namespace {

// 1,000 endless tweens on 1,000 objects, a mix of the kinds the game runs.
void StartThousandTweens(Engine& engine) {
    for (int i = 0; i < 1000; ++i) {
        Transform& t = engine.CreateObject("o")->transform();
        const float f = static_cast<float>(i);
        switch (i % 4) {
            case 0:
                Tween::Move(t, {f, 1, 2}, 1.5f).SetEase(Ease::InOutFlash).SetLoops(-1);
                break;
            case 1:
                Tween::Scale(t, {2, 2, 2}, 0.5f).SetEase(Ease::InOutCirc).SetLoops(-1);
                break;
            case 2:
                Tween::Rotate(t, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetLoops(-1);
                break;
            default:
                Tween::Jump(t, {f, 0, 1}, 0.25f, 3, 1.5f).SetEase(Ease::Linear).SetLoops(-1);
                break;
        }
    }
}

// The tween phase alone.
void BM_Step1000Tweens(benchmark::State& state) {
    Engine engine;
    StartThousandTweens(engine);
    engine.Frame(1.f / 60);
    TweenSystem& tweens = engine.Service<TweenSystem>();
    for (auto _ : state) {
        tweens.Step();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Step1000Tweens);

// Whole frames with the tweens running.
void BM_FrameWith1000Tweens(benchmark::State& state) {
    Engine engine;
    StartThousandTweens(engine);
    engine.Frame(1.f / 60);
    for (auto _ : state) {
        engine.Frame(1.f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Tweens);

// A value tween with update and completion callbacks, made and run to its end each iteration:
// the pool's reuse.
void BM_StartAndFinishValueTween(benchmark::State& state) {
    Engine engine;
    float sink = 0;
    int done = 0;
    for (auto _ : state) {
        Tween::Value(0, 1, 0, [&sink](float v) { sink += v; }).OnComplete([&done] { ++done; });
        engine.Frame(1.f / 60);
    }
    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_StartAndFinishValueTween);

}  // namespace
}  // namespace sk
