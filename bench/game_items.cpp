// A bomb's blast on the shipped first level: the sphere of 2 units on the fighters' and boxes'
// layers and a hit on every receiver it finds. Here the bomb lies on a box and does no damage,
// so each blast meets the same standing box and nothing dies between iterations.
#include <benchmark/benchmark.h>

#include "bench/shipped_game.h"
#include "engine/content/clone.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "game/items/bomb_explosion.h"
#include "game/items/box_item_controller.h"

namespace skirmish {
namespace {

void BM_BombBlastBesideABox(benchmark::State& state) {
    ShippedGame game;
    sk::Engine* engine = game.engine();
    sk::ObjectTemplate* bombTemplate = game.Template("bomb");
    if (!engine || !bombTemplate) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    game.PlayLevelOne();
    const BoxItemController* box = engine->FindOne<BoxItemController>();
    if (!box) {
        state.SkipWithError("level 1 has no box");
        return;
    }
    sk::SceneObject* bomb =
        sk::Clone(*bombTemplate, box->transform().position(), sk::Quaternion::identity());
    auto* blast = bomb->GetComponent<BombExplosion>();
    blast->damageAmount = 0;
    for (auto _ : state) {
        blast->DamagaeAround();
    }
    state.counters["colliders in range"] =
        static_cast<double>(sk::Physics::OverlapSphere(bomb->transform().position(),
                                                       blast->effectRange, blast->targetMask)
                                .size());
}
BENCHMARK(BM_BombBlastBesideABox)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skirmish
