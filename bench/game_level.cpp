// One frame of the shipped first level while the player walks: the countdown over, the
// joystick turning the character round in a circle so it keeps moving (and meets walls).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"
#include "game/game_types.h"

namespace skirmish {
namespace {

constexpr float kDt = 1.f / 60;

std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

void BM_LevelFrameWhileWalking(benchmark::State& state) {
    RegisterGameTypes();
    const std::filesystem::path folder = TempFolder();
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
        engine.Frame(kDt);  // loads level 1
        UIManager::Instance->StartAllTheGameWithButtn();
        for (int i = 0; i < 5 * 60; ++i) {  // the countdown
            engine.Frame(kDt);
        }
        sk::OnScreenJoystick* stick = sk::OnScreenJoystick::Live();
        if (!stick || !UISecondManager::instance || !UISecondManager::instance->player) {
            state.SkipWithError("level 1 has no joystick or no player");
            return;
        }
        float angle = 0;
        for (auto _ : state) {
            angle += 0.01f;
            stick->SetAxes(std::cos(angle), std::sin(angle));
            engine.Frame(kDt);
        }
        state.counters["objects"] = static_cast<double>(engine.objectCount());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelFrameWhileWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skirmish
