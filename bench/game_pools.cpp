// Lending a pooled effect and handing it back, on the shipped start-up scene's pools: what each
// splash of a coin shower costs the pool itself (activation included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "game/flow/ui_manager.h"
#include "game/game_types.h"
#include "game/presentation/pool_system.h"

namespace skirmish {
namespace {

void BM_LendAndReturnASplash(benchmark::State& state) {
    RegisterGameTypes();
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    const std::filesystem::path folder =
        mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    {
        auto store = sk::SettingsFile::Open(folder / "settings.db");
        sk::ContentErrors errors;
        const std::string dir =
            (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal();
        auto content = sk::Content::Load(std::make_unique<sk::DirectorySource>(dir), errors);
        if (!errors.empty() || !store) {
            state.SkipWithError("the shipped content or the store did not open");
            return;
        }
        sk::Engine engine;
        sk::SettingsStore::Bind(engine, store.get());
        content->Install(engine);
        engine.LoadSceneNow(0);
        engine.Frame(1.f / 60);
        PoolSystem* pools = PoolSystem::instance.get();
        if (!pools || !UIManager::Instance) {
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
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LendAndReturnASplash);

}  // namespace
}  // namespace skirmish
