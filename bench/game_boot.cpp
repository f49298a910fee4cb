// The headless run of level 1 as `skirmish sim` makes it: a fresh engine on the shipped content
// (read once, outside the loop) building its navigation meshes ahead as the runner's does. The
// boot alone: the start-up scene loaded and its first frame run, which loads level 1. The whole
// level: START pressed at 0.5 s, then the player left alone until 19 s, when the level is over.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/nav/nav_prefetch.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "game/flow/ui_manager.h"
#include "game/game_types.h"

namespace skirmish {
namespace {

constexpr float kDt = 1.f / 60;

// The shipped content and a scratch settings store, for engines made one after another.
class ShippedContent {
  public:
    ShippedContent() {
        RegisterGameTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            return;
        }
        folder_ = pattern;
        store_ = sk::SettingsFile::Open(folder_ / "settings.db");
        sk::ContentErrors errors;
        const std::string dir =
            (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal();
        content_ = sk::Content::Load(std::make_unique<sk::DirectorySource>(dir), errors);
        if (!errors.empty()) {
            content_.reset();
        }
    }
    ~ShippedContent() {
        store_.reset();
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    bool ready() const { return content_ && store_; }

    // A fresh engine as the runner makes it, its start-up scene loaded.
    std::unique_ptr<sk::Engine> Boot() const {
        auto engine = std::make_unique<sk::Engine>();
        sk::SettingsStore::Bind(*engine, store_.get());
        content_->Install(*engine);
        engine->Service<sk::NavPrefetch>();
        engine->LoadSceneNow(0);
        return engine;
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<sk::SettingsFile> store_;
    std::unique_ptr<sk::Content> content_;
};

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
