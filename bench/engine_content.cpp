// Content costs: reading the whole default content, and cloning a 20-object template (and a
// live tree of the same shape) 10,000 times.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/content/clone.h"
#include "engine/content/content.h"
#include "engine/content/type_registry.h"
#include "engine/scene/engine.h"
#include "game/game_types.h"

namespace sk {
namespace {

constexpr int kClones = 10000;

// Starts from the path this source file was compiled under, so the benchmark reads the content of
// the source tree, not a copy beside the program.
std::string ContentDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal();
}

void BM_LoadDefaultContent(benchmark::State& state) {
    // Registered before the loop, so that the content's types are known when it loads and
    // registering is not timed.
    skirmish::RegisterGameTypes();
    for (auto _ : state) {
        ContentErrors errors;
        // The content is a local of the loop body, so each pass also pays for destroying it.
        auto content = Content::Load(std::make_unique<DirectorySource>(ContentDir()), errors);
        content->LoadEverything(errors);
        benchmark::DoNotOptimize(content.get());
    }
}
BENCHMARK(BM_LoadDefaultContent)->Unit(benchmark::kMicrosecond);

// A root with 19 descendants in rows of five; each follows the previous one.
std::string SquadTemplate() {
    nlohmann::json root = {{"name", "Squad"}, {"id", "o0"}, {"children", nlohmann::json::array()}};
    nlohmann::json* row = nullptr;
    auto id = [](int i) { return std::string("o").append(std::to_string(i)); };
    for (int i = 1; i < 20; ++i) {
        nlohmann::json o = {{"id", id(i)},
                            {"name", "Member"},
                            {"transform", {{"position", {i, 0, 0}}}},
                            {"components",
                             {{{"type", "Follow"},
                               {"target", id(i - 1).insert(0, 1, '#')},
                               {"offset", {0, 1, 0}}}}},
                            {"children", nlohmann::json::array()}};
        // Objects 1, 6, 11 and 16 start a row under the root, and those after them become children
        // of the row's first object. The last row is one short: 1 root, 4 row heads and 4 + 4 + 4
        // + 3 children make 20.
        if ((i - 1) % 5 == 0) {
            root["children"].push_back(o);
            // push_back stores a copy, so the pointer must be to the stored object, not to o. It
            // is taken anew for each row because growing the root's array can move its elements;
            // adding to a row leaves it valid.
            row = &root["children"].back();
        } else {
            (*row)["children"].push_back(o);
        }
    }
    return root.dump();
}

struct Squad {
    Squad() {
        RegisterEngineTypes();
        auto source = std::make_unique<MemorySource>();
        source->Add("build.json", R"({"scenes": []})");
        source->Add("templates/squad.json", SquadTemplate());
        ContentErrors errors;
        content = Content::Load(std::move(source), errors);
        squad = content->FindTemplate("squad", errors);
        // A broken template would make the timings meaningless, so the program stops here.
        if (!errors.empty() || !squad) {
            std::abort();
        }
    }
    std::unique_ptr<Content> content;
    ObjectTemplate* squad = nullptr;
};

// Times only the calls to make. Destroying the clones and running a frame after it happen with the
// timer paused, so one pass's clones are not left to burden the next.
template <class Make>
void CloneMany(benchmark::State& state, Engine& engine, Make make) {
    std::vector<SceneObject*> made(kClones);
    for (auto _ : state) {
        for (SceneObject*& o : made) {
            o = make();
        }
        state.PauseTiming();
        for (SceneObject* o : made) {
            engine.Destroy(o);
        }
        engine.Frame(0.02f);
        state.ResumeTiming();
    }
    // An item is one whole clone of 20 objects, not one object.
    state.SetItemsProcessed(state.iterations() * kClones);
}

void BM_CloneTemplate20Objects10000Times(benchmark::State& state) {
    // Declared before the engine, so it is destroyed after it and the template outlives the scene
    // made from it.
    Squad s;
    Engine engine;
    CloneMany(state, engine, [&] { return Clone(*s.squad); });
}
BENCHMARK(BM_CloneTemplate20Objects10000Times)->Unit(benchmark::kMillisecond);

void BM_CloneLive20Objects10000Times(benchmark::State& state) {
    Squad s;
    Engine engine;
    // The original is not among the objects CloneMany destroys, so it stays alive to be copied in
    // every pass.
    SceneObject* original = Clone(*s.squad);
    CloneMany(state, engine, [&] { return Clone(*original); });
}
BENCHMARK(BM_CloneLive20Objects10000Times)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk
