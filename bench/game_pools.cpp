// Lending a pooled effect and handing it back, on the shipped start-up scene's pools: what each
// splash of a coin shower costs the pool itself (activation included).
#include <benchmark/benchmark.h>

#include "bench/shipped_game.h"
#include "engine/scene/scene_object.h"
#include "game/flow/ui_manager.h"
#include "game/presentation/pool_system.h"

namespace skirmish {
namespace {

void BM_LendAndReturnASplash(benchmark::State& state) {
    ShippedGame game;
    PoolSystem* pools = PoolSystem::instance.get();
    if (!game.engine() || !pools || !UIManager::Instance) {
        state.SkipWithError("the start-up scene has no pool system or flow manager");
        return;
    }
    sk::Transform* parent = &UIManager::Instance->transform();
    for (auto _ : state) {
        sk::SceneObject* splash = pools->SpawnFromPool("yellowSplash", parent);
        benchmark::DoNotOptimize(splash);
        splash->SetActive(false);
    }
}
BENCHMARK(BM_LendAndReturnASplash);

}  // namespace
}  // namespace skirmish
