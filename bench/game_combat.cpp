// The fight's costs on the shipped first level after the countdown: a frame with ten opponents
// and thirty bullets in flight, and the two queries the player's firing makes every attempt.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/shipped_game.h"
#include "engine/content/clone.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "game/flow/ui_second_manager.h"
#include "game/player/player_shoot.h"

namespace skirmish {
namespace {

constexpr int kOpponents = 10;
constexpr int kBullets = 30;

// Level 1 of the shipped content, the countdown over; null engine when it did not load.
sk::Engine* PlayLevelOne(ShippedGame& game) {
    if (!game.engine()) {
        return nullptr;
    }
    game.PlayLevelOne();
    return UISecondManager::instance ? game.engine() : nullptr;
}

void BM_LevelFrameWithTenOpponentsAndThirtyBullets(benchmark::State& state) {
    ShippedGame game;
    sk::Engine* engine = PlayLevelOne(game);
    sk::ObjectTemplate* opponent = game.Template("enemy_basic");
    sk::ObjectTemplate* round = game.Template("bullet_pistol");
    if (!engine || !opponent || !round) {
        state.SkipWithError("level 1 or its templates did not load");
        return;
    }
    const int placed = UISecondManager::instance->enemyCount;
    for (int i = placed; i < kOpponents; ++i) {
        sk::Clone(*opponent,
                  {-4.f + static_cast<float>(i % 5) * 2, 0, -2.f - static_cast<float>(i / 5) * 2},
                  sk::Quaternion::identity());
    }
    // Rounds rise slowly from the floor's middle: in flight, meeting nothing, until they expire.
    const sk::Quaternion upward = sk::Quaternion::LookRotation(sk::Vector3::down());
    std::vector<sk::Ref<sk::SceneObject>> bullets(kBullets);
    int fired = 0;
    for (auto _ : state) {
        for (sk::Ref<sk::SceneObject>& bullet : bullets) {
            if (!bullet) {
                bullet = sk::Clone(*round, {static_cast<float>(fired++ % 7) - 3, 3, 1}, upward);
            }
        }
        engine->Frame(ShippedGame::kDt);
    }
    state.counters["objects"] = static_cast<double>(engine->objectCount());
    state.counters["bullets fired"] = fired;
}
BENCHMARK(BM_LevelFrameWithTenOpponentsAndThirtyBullets)->Unit(benchmark::kMicrosecond);

// The firing decision's sphere of 2 units on the opponents' layer, and the line of fire on the
// obstacles' layer, from beside the left opponent.
void BM_FiringQueries(benchmark::State& state) {
    ShippedGame game;
    sk::Engine* engine = PlayLevelOne(game);
    const PlayerShoot* shoot = engine ? engine->FindOne<PlayerShoot>() : nullptr;
    if (!shoot) {
        state.SkipWithError("level 1 has no player");
        return;
    }
    const sk::Vector3 from{-3, 0, 3.6f};
    const sk::Vector3 target{-4, 0, 5};
    std::vector<sk::Collider*> found;
    found.reserve(32);
    const bool ray = state.range(0) == 1;
    for (auto _ : state) {
        if (ray) {
            benchmark::DoNotOptimize(sk::Physics::Raycast(from, (target - from).normalized(),
                                                          sk::Distance(from, target),
                                                          shoot->obstacleMask));
        } else {
            sk::Physics::OverlapSphere(from, PlayerShoot::kFiringRadius, shoot->targetMask, found);
            benchmark::DoNotOptimize(found.data());
        }
    }
    state.SetLabel(ray ? "ray" : "sphere overlap");
}
BENCHMARK(BM_FiringQueries)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace skirmish
