// Physics costs in a 40 x 40 m arena: sphere overlaps, rays, the trigger step and the capsule
// mover, among 50 and 2,000 colliders. Every query first checks all poses against their
// transforms; BM_SyncPoses shows that share alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

constexpr float kArena = 40;
constexpr int kObstacleLayer = 8;
constexpr int kItemLayer = 9;

// One collider in ten is an obstacle (solid, its own layer), three in ten are item triggers,
// one in twenty is a mover; the rest are solid boxes of the default layer. Placed on a
// jittered grid so that density is even.
struct Arena {
    explicit Arena(int count) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float cell = kArena / static_cast<float>(side);
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < count; ++i) {
            const Vector3 at{(static_cast<float>(i % side) + next()) * cell - kArena / 2, 0.5f,
                             (static_cast<float>(i / side) + next()) * cell - kArena / 2};
            SceneObject* o = engine.CreateObject("c");
            o->transform().setPosition(at);
            o->transform().setEulerAngles({0, next() * 360, 0});
            if (i % 20 == 7) {
                o->AddComponent<CharacterMover>()->radius = 0.4f;
                continue;
            }
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {0.3f + 0.5f * next(), 1, 0.3f + 0.5f * next()};
            if (i % 10 == 0) {
                o->setLayer(kObstacleLayer);
            } else if (i % 10 < 4) {
                o->setLayer(kItemLayer);
                box->isTrigger = true;
            }
            boxes.push_back(box);
        }
        engine.Frame(0.02f);
    }

    Engine engine;
    std::vector<BoxCollider*> boxes;
};

// Query points spread over the arena, visited in turn.
std::vector<Vector3> Points(int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * 0.618034f;
        points.push_back(
            {(t - std::floor(t) - 0.5f) * kArena * 0.9f, 0.5f,
             (static_cast<float>(i) / static_cast<float>(count) - 0.5f) * kArena * 0.9f});
    }
    return points;
}

void BM_OverlapSphere(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    const std::vector<Vector3> points = Points(256);
    std::vector<Collider*> out;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        Physics::OverlapSphere(points[i++ % points.size()], 2.5f, LayerMask::All(), out);
        found += out.size();
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Arg(50)->Arg(2000);

void BM_SyncPoses(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    PhysicsWorld& world = arena.engine.Service<PhysicsWorld>();
    for (auto _ : state) {
        world.SyncPoses();
    }
}
BENCHMARK(BM_SyncPoses)->Arg(50)->Arg(2000);

// 30 m rays across the arena against the obstacle layer, so most go their whole length.
void BM_Raycast30m(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    const std::vector<Vector3> points = Points(256);
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const float angle = static_cast<float>(i) * 2.39996f;
        const Vector3 dir{std::cos(angle), 0, std::sin(angle)};
        hits += Physics::Raycast(points[i++ % points.size()], dir, 30,
                                 LayerMask::Of(kObstacleLayer), &hit);
    }
    state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast30m)->Arg(50)->Arg(2000);

// A fixed step's physics: 800 boxes moved since the last one (triggers and solids), then
// the pose sync and the trigger pair diff.
void BM_TriggerStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    PhysicsWorld& world = arena.engine.Service<PhysicsWorld>();
    const size_t moving = std::min<size_t>(800, arena.boxes.size());
    float phase = 0;
    for (auto _ : state) {
        phase += 0.05f;
        for (size_t i = 0; i < moving; ++i) {
            Transform& t = arena.boxes[i]->transform();
            const float step = 0.02f * std::sin(phase + static_cast<float>(i));
            t.setLocalPosition(t.localPosition() + Vector3(step, 0, -step));
        }
        world.Step();
    }
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(BM_TriggerStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A walk on the floor with gravity among the arena's colliders, turning back and forth.
void BM_CapsuleMove(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    SceneObject* floor = arena.engine.CreateObject("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {kArena, 1, kArena};
    SceneObject* player = arena.engine.CreateObject("player");
    player->transform().setPosition({0.3f, 1.01f, 0.3f});
    auto* mover = player->AddComponent<CharacterMover>();
    mover->radius = 0.3f;
    size_t i = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(i++ / 20) * 2.39996f;
        mover->Move({0.1f * std::cos(angle), -0.196f, 0.1f * std::sin(angle)});
    }
}
BENCHMARK(BM_CapsuleMove)->Arg(50)->Arg(2000);

}  // namespace
}  // namespace sk
