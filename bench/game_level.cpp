// One frame of the shipped first level while the player walks: the countdown over, the
// joystick turning the character round in a circle so it keeps moving (and meets walls).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/shipped_game.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/scene/engine.h"
#include "game/flow/ui_second_manager.h"

namespace skirmish {
namespace {

void BM_LevelFrameWhileWalking(benchmark::State& state) {
    ShippedGame game;
    sk::Engine* engine = game.engine();
    if (!engine) {
        state.SkipWithError("the shipped content or the store did not open");
        return;
    }
    game.PlayLevelOne();
    sk::OnScreenJoystick* stick = sk::OnScreenJoystick::Live();
    if (!stick || !UISecondManager::instance || !UISecondManager::instance->player) {
        state.SkipWithError("level 1 has no joystick or no player");
        return;
    }
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        stick->SetAxes(std::cos(angle), std::sin(angle));
        engine->Frame(ShippedGame::kDt);
    }
    state.counters["objects"] = static_cast<double>(engine->objectCount());
}
BENCHMARK(BM_LevelFrameWhileWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skirmish
