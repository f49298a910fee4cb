// Cost of the animation phase: 500 opponents' controllers stepping one frame; and of the
// parameter writes game code makes every frame, by id and, for comparison, by name.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/anim_params.h"
#include "engine/anim/animation_controller.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/method_table.h"

namespace sk {
namespace {

class Counter : public StateBehaviour {
  public:
    int updates = 0;
    void OnStateUpdate(AnimationController&) override { ++updates; }
};

class Feet : public Component {
  public:
    int steps = 0;
    void Footstep() { ++steps; }
};

// An opponent's graph: five states, six transitions (one from any state), a behaviour in
// each state and a footstep event twice per run loop.
std::shared_ptr<const AnimatorGraph> OpponentGraph() {
    auto g = std::make_shared<AnimatorGraph>();
    g->parameters = {{"Run", ParamType::Bool, {}},
                     {"Shoot", ParamType::Trigger, {}},
                     {"Hit", ParamType::Trigger, {}},
                     {"Ammo", ParamType::Int, {3, 0}},
                     {"Aim", ParamType::Float, {}}};
    auto state = [](const char* name, float length, bool loop) {
        AnimatorState s{name, length, loop, {}, {{"BenchCounter", nullptr}}};
        return s;
    };
    g->states = {state("Idle", 1.5f, true), state("Run", 0.8f, true), state("Fire", 0.3f, false),
                 state("Reload", 1.2f, false), state("Hurt", 0.5f, false)};
    const MethodId footstep = *MethodTable::IdOf("Footstep");
    g->states[1].events = {{0.25f, footstep, {}}, {0.75f, footstep, {}}};
    using Op = ConditionOp;
    g->transitions = {
        {kAnyState, 4, {{2, Op::TriggerSet, {}}}, false, 1},
        {0, 2, {{1, Op::TriggerSet, {}}, {3, Op::Greater, {0, 0}}}, false, 1},
        {0, 1, {{0, Op::IsTrue, {}}}, false, 1},
        {1, 2, {{1, Op::TriggerSet, {}}, {4, Op::GreaterOrEqual, {0, 0.5f}}}, false, 1},
        {1, 0, {{0, Op::IsFalse, {}}}, false, 1},
        {2, 0, {}, true, 1},
    };
    return g;
}

// Half the opponents run, the rest idle: every controller checks its transitions, updates
// its state's behaviour and advances its clip.
void Spawn500(Engine& engine) {
    StateBehaviourRegistry::Add<Counter>("BenchCounter");
    MethodTable::Register<Feet>("Footstep", &Feet::Footstep);
    std::shared_ptr<const AnimatorGraph> graph = OpponentGraph();
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = engine.CreateObject("opponent");
        o->AddComponent<Feet>();
        auto* c = o->AddComponent<AnimationController>(graph);
        c->SetBool(AnimParams::Id("Run"), i % 2 == 0);
    }
    engine.Frame(1.f / 60);
    engine.Frame(1.f / 60);
}

std::vector<AnimationController*> Controllers500(Engine& engine) {
    Spawn500(engine);
    std::vector<AnimationController*> all;
    for (Transform* root : engine.roots()) {
        all.push_back(root->object().GetComponent<AnimationController>());
    }
    return all;
}

void BM_Animate500Controllers(benchmark::State& state) {
    Engine engine;
    Spawn500(engine);
    AnimationSystem& system = engine.Service<AnimationSystem>();
    for (auto _ : state) {
        system.Step();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Animate500Controllers);

// The same with every opponent changing state every frame (exit and enter callbacks).
void BM_Animate500ControllersSwitching(benchmark::State& state) {
    Engine engine;
    const std::vector<AnimationController*> all = Controllers500(engine);
    AnimationSystem& system = engine.Service<AnimationSystem>();
    const ParamId runId = AnimParams::Id("Run");
    bool run = false;
    for (auto _ : state) {
        run = !run;
        for (AnimationController* c : all) {
            c->SetBool(runId, run);
        }
        system.Step();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Animate500ControllersSwitching);

// Whole frames with the controllers running.
void BM_FrameWith500Controllers(benchmark::State& state) {
    Engine engine;
    Spawn500(engine);
    for (auto _ : state) {
        engine.Frame(1.f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameWith500Controllers);

// The per-frame write a component makes, such as a walking character's "isWalking": one write
// to each of 500 controllers per pass, so the time per item is one write. "Aim" is the last of
// the graph's five names, the far end of a by-name lookup.

void BM_WriteParameterById(benchmark::State& state) {
    Engine engine;
    const std::vector<AnimationController*> all = Controllers500(engine);
    const ParamId aim = AnimParams::Id("Aim");  // once, as a component takes it
    float value = 0;
    for (auto _ : state) {
        value += 0.125f;
        for (AnimationController* c : all) {
            c->SetFloat(aim, value);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_WriteParameterById);

void BM_WriteParameterByName(benchmark::State& state) {
    Engine engine;
    const std::vector<AnimationController*> all = Controllers500(engine);
    float value = 0;
    for (auto _ : state) {
        value += 0.125f;
        for (AnimationController* c : all) {
            c->SetFloat("Aim", value);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_WriteParameterByName);

}  // namespace
}  // namespace sk
