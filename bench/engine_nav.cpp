/*
 * Measures building a navigation mesh from boxes and stepping a crowd of agents across it. Both
 * benchmarks use the same boxes. The crowd one first builds the mesh in the engine's NavWorld,
 * since its start points and targets are looked up there, then runs 60 untimed frames before the
 * timed ones. Its random points come from a fixed seed, so runs of one build draw the same
 * sequence.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"

namespace sk {
namespace {

// A 40 x 40 arena: a floor, four outer walls, 16 pillars, four low walls an agent steps over
// and two long turned walls.
std::vector<NavBox> Arena() {
    // A box is given by its centre, turn and half sizes: this floor is 40 x 1 x 40 with its top at
    // height 0.
    std::vector<NavBox> boxes = {{{0, -0.5f, 0}, {}, {20, 0.5f, 20}}};
    // Centred at 19.5 and half a unit to each side, the walls fill 19 to 20, so the open floor
    // ends at 19.
    for (const auto& [centre, half] :
         {std::pair{Vector3{0, 1.5f, 19.5f}, Vector3{20, 1.5f, 0.5f}},
          std::pair{Vector3{0, 1.5f, -19.5f}, Vector3{20, 1.5f, 0.5f}},
          std::pair{Vector3{19.5f, 1.5f, 0}, Vector3{0.5f, 1.5f, 20}},
          std::pair{Vector3{-19.5f, 1.5f, 0}, Vector3{0.5f, 1.5f, 20}}}) {
        boxes.push_back({centre, {}, half});
    }
    for (int i = 0; i < 16; ++i) {
        // The remainder picks the column and the quotient the row, each at -12, -4, 4 or 12:
        // pillar 6 stands at x = 4, z = -4, turned by 120 degrees.
        const float x = static_cast<float>(i % 4) * 8 - 12, z = static_cast<float>(i / 4) * 8 - 12;
        boxes.push_back(
            {{x, 1.5f, z}, Quaternion::Euler(0, static_cast<float>(i) * 20, 0), {1, 1.5f, 1}});
    }
    for (int i = 0; i < 4; ++i) {
        // Centre and half height are both 0.1, so these rise only 0.2 above the floor.
        boxes.push_back({{static_cast<float>(i) * 8 - 12, 0.1f, 4}, {}, {2, 0.1f, 0.5f}});
    }
    // The two long walls are centred on pillars 5 and 10 and run through them.
    boxes.push_back({{-4, 1.5f, -4}, Quaternion::Euler(0, 45, 0), {5, 1.5f, 0.5f}});
    boxes.push_back({{4, 1.5f, 4}, Quaternion::Euler(0, -45, 0), {5, 1.5f, 0.5f}});
    return boxes;
}

void BM_BuildArenaMesh(benchmark::State& state) {
    const std::vector<NavBox> boxes = Arena();
    for (auto _ : state) {
        NavBuildResult result = NavMesh::Build(boxes, {});
        if (!result) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.mesh);
    }
}
BENCHMARK(BM_BuildArenaMesh)->Unit(benchmark::kMillisecond);

// One frame of `agents` agents roaming the arena: each one that arrives (or gives up) is sent
// to the next of a fixed list of random points.
void BM_CrowdFrame(benchmark::State& state) {
    Engine engine;
    NavWorld& world = engine.Service<NavWorld>();
    std::string error;
    if (!world.Rebuild(Arena(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-18, 18);
    auto randomPoint = [&] {
        for (;;) {
            const Vector3 guess{coord(rng), 0, coord(rng)};
            // The search reaches only a little to the side, so a guess well inside a pillar finds
            // nothing and another is drawn.
            if (auto p = world.mesh()->ClosestPoint(guess, {0.1f, 0.5f, 0.1f})) {
                return *p;
            }
        }
    };
    // Drawn ahead of time, so that the timed loop does no point lookups of its own.
    std::vector<Vector3> targets(4096);
    for (Vector3& t : targets) {
        t = randomPoint();
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = engine.CreateObject("agent");
        o->transform().setPosition(randomPoint());
        agents.push_back(o->AddComponent<NavAgent>());
    }
    size_t next = 0;
    auto resend = [&] {
        for (NavAgent* a : agents) {
            if (a->isStopped()) {
                // The agents share one running index, so each takes the next unused target, and
                // after the 4,096th the list starts over.
                a->SetDestination(targets[next++ % targets.size()]);
            }
        }
    };
    for (int i = 0; i < 60; ++i) {  // settle the start-up crush
        resend();
        engine.Frame(1.f / 60);
    }
    for (auto _ : state) {
        // Part of the timed work: the frame's cost includes asking for new paths for agents that
        // have stopped.
        resend();
        engine.Frame(1.f / 60);
    }
    // An item is one agent for one frame, which makes the 10 and 500 agent runs comparable.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CrowdFrame)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk
