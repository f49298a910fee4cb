// The boot of a headless run: a fresh engine on the shipped content (read once, outside the
// loop), the start-up scene loaded and its first frame run, which loads level 1.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "game/game_types.h"

namespace skirmish {
namespace {

constexpr float kDt = 1.f / 60;

void BM_BootToLevelOne(benchmark::State& state) {
    RegisterGameTypes();
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder for the settings store");
        return;
    }
    const std::filesystem::path folder = pattern;
    std::unique_ptr<sk::SettingsFile> store = sk::SettingsFile::Open(folder / "settings.db");
    sk::ContentErrors errors;
    const std::string dir =
        (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal();
    std::unique_ptr<sk::Content> content =
        sk::Content::Load(std::make_unique<sk::DirectorySource>(dir), errors);
    if (!errors.empty() || !store) {
        state.SkipWithError("the shipped content or the store did not open");
        return;
    }
    size_t objects = 0;
    for (auto _ : state) {
        auto engine = std::make_unique<sk::Engine>();
        sk::SettingsStore::Bind(*engine, store.get());
        content->Install(*engine);
        engine->LoadSceneNow(0);
        engine->Frame(kDt);
        objects = engine->objectCount();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BootToLevelOne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skirmish
