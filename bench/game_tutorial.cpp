// The tutorial's hint check on the shipped first level: one sphere query and the nearest pick,
// paid every physics step for the whole level, also after both hints have been given.
#include <benchmark/benchmark.h>

#include "bench/shipped_game.h"
#include "engine/scene/engine.h"
#include "game/enemies/enemy_controller.h"
#include "game/tools/tutorial_script.h"

namespace skirmish {
namespace {

void BM_TutorialHintCheck(benchmark::State& state) {
    ShippedGame game;
    if (!game.engine()) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    game.PlayLevelOne();
    // The tutorial looks for the player 5 s after the level's first frame.
    for (int i = 0; i < 60; ++i) {
        game.engine()->Frame(ShippedGame::kDt);
    }
    TutorialScript* tutorial = TutorialScript::instance.get();
    const EnemyController* opponent = game.engine()->FindOne<EnemyController>();
    if (!tutorial || !tutorial->player || !opponent) {
        state.SkipWithError("level 1 has no tutorial that found the player, or no opponent");
        return;
    }
    // A unit from an opponent, both hints already given: the steady cost of the level.
    tutorial->transform().setPosition(opponent->transform().position() + sk::Vector3{1, 0, 0});
    tutorial->totboxfinish = true;
    tutorial->totenemyfinish = true;
    for (auto _ : state) {
        tutorial->OnFixedStep();
    }
}
BENCHMARK(BM_TutorialHintCheck)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace skirmish
