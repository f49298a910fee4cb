// One press of the leaderboard on the shipped board of 600 places: the rebuild around a hidden
// rank near the start, which lends close to 600 pooled rows and orders them.
#include <benchmark/benchmark.h>

#include "bench/shipped_game.h"
#include "game/flow/ui_manager.h"
#include "game/meta/leader_board_manager.h"

namespace skirmish {
namespace {

void BM_RebuildTheBoard(benchmark::State& state) {
    ShippedGame game;
    if (!game.engine() || !UIManager::Instance || !UIManager::Instance->leaderBoardManager) {
        state.SkipWithError("the start-up scene has no flow manager or leaderboard");
        return;
    }
    UIManager::Instance->LevelCompleted();  // shows the board's screen: its first fill
    game.engine()->Frame(ShippedGame::kDt);
    game.engine()->Frame(ShippedGame::kDt);
    LeaderBoardManager& board = *UIManager::Instance->leaderBoardManager;
    const int rank = static_cast<int>(state.range(0));
    for (auto _ : state) {
        board.ChangeTheRankOfUser(rank);
        state.PauseTiming();
        game.engine()->Frame(ShippedGame::kDt);  // the last placeholder goes
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildTheBoard)->Arg(590)->Arg(300)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skirmish
