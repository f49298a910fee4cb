// A load's navigation mesh built on the side while the scene comes to life, and taken only for
// exactly the boxes the scene has once alive.
#include "engine/nav/nav_prefetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "tests/engine/nav/nav_arena.h"

namespace sk {
namespace {

// As its scene comes to life: notes whether a build ahead was posted, and lets the worker begin
// it, so that the load's end finds it under way (as a start-up scene's pools let it).
class BuildWatcher : public Component {
  public:
    static inline std::optional<bool> sawPending;
    void OnCreate() override {
        NavPrefetch& ahead = engine().Service<NavPrefetch>();
        sawPending = ahead.pending();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (*sawPending && !ahead.begun() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::yield();
        }
    }
};

// Widens the agents the mesh is built for as it comes to life, after the build ahead began.
class WidensTheAgents : public Component {
  public:
    void OnCreate() override { engine().Service<NavWorld>().buildSettings.agentRadius = 3; }
};

// Moves its object as it comes to life: the boxes seen before differ from those after.
class MovesWhenCreated : public Component {
  public:
    void OnCreate() override { transform().setPosition({0, 1.5f, 6}); }
};

void AddBox(Engine& e, const char* name, Vector3 position, Vector3 size) {
    SceneObject* o = e.CreateObject(name);
    o->transform().setPosition(position);
    o->AddComponent<BoxCollider>()->size = size;
    o->GetComponent<BoxCollider>()->navigationStatic = true;
}

// A floor, a wall across the middle (moved to z = 6 when `wallMoves`), an agent and a watcher.
void Arena(Engine& e, bool wallMoves) {
    AddBox(e, "floor", {0, -0.5f, 0}, {30, 1, 30});
    AddBox(e, "wall", {0, 1.5f, 0}, {20, 3, 1});
    if (wallMoves) {
        e.roots().back()->object().AddComponent<MovesWhenCreated>();
    }
    e.CreateObject("agent")->AddComponent<NavAgent>();
    e.CreateObject("watcher")->AddComponent<BuildWatcher>();
}

struct Loaded {
    bool builtAhead;
    bool blockedAtZero;  // the wall's first place
    bool blockedAtSix;   // where it moves to
};

Loaded Load(bool withPrefetch, bool wallMoves) {
    Engine engine;
    if (withPrefetch) {
        engine.Service<NavPrefetch>();
    }
    BuildWatcher::sawPending.reset();
    engine.scenes().Add({"arena", [wallMoves](Engine& e) { Arena(e, wallMoves); }});
    engine.LoadSceneNow(0);
    const NavWorld* world = engine.FindService<NavWorld>();
    EXPECT_TRUE(world && world->mesh());
    if (!world || !world->mesh()) {
        return {};
    }
    auto blocked = [world](float z) {
        return !world->mesh()->ClosestPoint({0, 0, z}, {0.2f, 0.5f, 0.2f}).has_value();
    };
    return {BuildWatcher::sawPending.value_or(false), blocked(0), blocked(6)};
}

TEST(NavPrefetch, BuildsWhileTheSceneComesToLifeAndTheMeshIsTheSame) {
    struct Case {
        const char* name;
        bool withPrefetch, wallMoves;
        Loaded expected;
    };
    for (const Case& c :
         {Case{"built at the load's end", false, false, {false, true, false}},
          Case{"built ahead", true, false, {true, true, false}},
          Case{"built ahead, then the wall moves", true, true, {true, false, true}},
          Case{"the wall moves, no build ahead", false, true, {false, false, true}}}) {
        const Loaded got = Load(c.withPrefetch, c.wallMoves);
        EXPECT_EQ(got.builtAhead, c.expected.builtAhead) << c.name;
        EXPECT_EQ(got.blockedAtZero, c.expected.blockedAtZero) << c.name;
        EXPECT_EQ(got.blockedAtSix, c.expected.blockedAtSix) << c.name;
    }
}

TEST(NavPrefetch, TakesOnlyTheExactBoxesAndSettings) {
    Engine engine;
    NavPrefetch& ahead = engine.Service<NavPrefetch>();
    engine.scenes().Add({"arena", [](Engine& e) { Arena(e, false); }});
    engine.LoadSceneNow(0);
    EXPECT_FALSE(ahead.pending());                     // the load took its build
    EXPECT_FALSE(ahead.Take({navtest::Floor()}, {}));  // and nothing is left to take

    // A load that keeps the same boxes keeps the mesh: nothing is built ahead for it.
    const NavWorld& world = *engine.FindService<NavWorld>();
    const NavMesh* before = world.mesh();
    engine.LoadSceneNow(0);
    EXPECT_EQ(world.mesh(), before);
    EXPECT_EQ(BuildWatcher::sawPending, false);

    // Settings changed once the build ahead began: the mesh is built with the new ones. Two
    // units from the wall is open ground for the first agents, too near for the wide ones.
    auto open = [&world] {
        return world.mesh()->ClosestPoint({0, 0, 2.5f}, {0.2f, 0.5f, 0.2f}).has_value();
    };
    EXPECT_TRUE(open());
    engine.scenes().Add({"wide", [](Engine& e) {
                             Arena(e, false);
                             e.roots().back()->object().AddComponent<WidensTheAgents>();
                             AddBox(e, "crate", {10, 0.5f, 10}, {1, 1, 1});  // new boxes
                         }});
    engine.LoadSceneNow(1);
    EXPECT_EQ(BuildWatcher::sawPending, true);
    EXPECT_FALSE(open());
}

TEST(NavPrefetch, SkipsScenesWithoutAgentsOrBoxes) {
    struct Case {
        const char* name;
        void (*populate)(Engine&);
    };
    for (const Case& c : {Case{"boxes, no agent",
                               [](Engine& e) {
                                   AddBox(e, "floor", {0, -0.5f, 0}, {30, 1, 30});
                               }},
                          Case{"an agent, no boxes", [](Engine& e) {
                                   e.CreateObject("agent")->AddComponent<NavAgent>();
                               }}}) {
        Engine engine;
        NavPrefetch& ahead = engine.Service<NavPrefetch>();
        bool building = true;
        engine.scenePopulated().Connect([&](int) { building = ahead.pending(); });
        engine.scenes().Add({c.name, c.populate});
        engine.LoadSceneNow(0);
        EXPECT_FALSE(building) << c.name;
    }
}

}  // namespace
}  // namespace sk
