// Agents among other agents: avoidance, radius changes, joining and leaving the crowd.
#include <gtest/gtest.h>

#include "tests/engine/nav/nav_arena.h"

namespace sk {
namespace {

using navtest::Floor;
using navtest::PositionOf;

// Both routes run along x = 0 in opposite directions, so the agents meet in the middle and have to
// step aside.
TEST(NavAgentCrowd, HeadOnAgentsPassEachOther) {
    navtest::NavArena arena;
    arena.Build({Floor()});
    NavAgent* a = arena.Spawn({0, 0, -6}, "a");
    NavAgent* b = arena.Spawn({0, 0, 6}, "b");
    a->SetDestination({0, 0, 6});
    b->SetDestination({0, 0, -6});
    float gap = INFINITY;
    const bool arrived =
        arena.RunUntil([&] { return a->isStopped() && b->isStopped(); }, 10,
                       [&] { gap = std::min(gap, Distance(PositionOf(a), PositionOf(b))); });
    ASSERT_TRUE(arrived);
    EXPECT_GT(gap, 0.9f);  // never closer than their two radii
    EXPECT_LT(Distance(PositionOf(a), {0, 0, 6}), 0.1f);
    EXPECT_LT(Distance(PositionOf(b), {0, 0, -6}), 0.1f);
}

// Two agents standing 0.7 apart overlap only if their radii add up to more: the crowd then
// pushes them apart. The radius changes after both have joined.
TEST(NavAgentCrowd, ARadiusChangeTakesEffectAtTheNextStep) {
    struct Case {
        float joinRadius, newRadius;
        bool pushedApart;
    };
    for (const auto& [joinRadius, newRadius, pushedApart] :
         {Case{0.5f, 0.001f, false}, Case{0.001f, 0.5f, true}}) {
        navtest::NavArena arena;
        arena.Build({Floor()});
        NavAgent* a = arena.Spawn({0, 0, 0}, "a");
        NavAgent* b = arena.Spawn({0.7f, 0, 0}, "b");
        b->radius = joinRadius;
        // Joining has to happen without a crowd step: at a join radius of 0.5 a running step would
        // already push the agents apart, and the 0.7 expected below would be lost.
        Time::setTimeScale(0);
        arena.Frames(1);  // both join; nothing moves
        b->radius = newRadius;
        // At scale 0 the 60 frames below would move nobody, and the pushed-apart case would fail.
        Time::setTimeScale(1);
        arena.Frames(60);
        const float gap = Distance(PositionOf(a), PositionOf(b));
        if (pushedApart) {
            EXPECT_GT(gap, 0.95f) << newRadius;
        } else {
            EXPECT_NEAR(gap, 0.7f, 1e-3f) << newRadius;
        }
    }
}

// A walker heads straight through the spot where another agent stood.
TEST(NavAgentCrowd, AnAgentSwitchedOffLeavesTheCrowd) {
    // The last way is the control: an agent that comes back must be avoided again, which shows
    // that the stander really is what bends the route.
    enum class Leave { kDisable, kDeactivate, kDestroy, kDisableAndEnable };
    struct Case {
        Leave how;
        bool avoided;  // the walker still goes around
    };
    for (const auto& [how, avoided] :
         {Case{Leave::kDisable, false}, Case{Leave::kDeactivate, false},
          Case{Leave::kDestroy, false}, Case{Leave::kDisableAndEnable, true}}) {
        navtest::NavArena arena;
        arena.Build({Floor()});
        NavAgent* stander = arena.Spawn({0, 0, 0}, "stander");
        NavAgent* walker = arena.Spawn({0, 0, -6}, "walker");
        // The stander has to be in the crowd before it can leave it.
        arena.Frames(1);
        switch (how) {
            case Leave::kDisable:
                stander->setEnabled(false);
                break;
            case Leave::kDeactivate:
                stander->object().SetActive(false);
                break;
            case Leave::kDestroy:
                arena.engine.Destroy(&stander->object());
                break;
            case Leave::kDisableAndEnable:
                stander->setEnabled(false);
                // This frame runs with the stander disabled, so enabling it has to bring it back
                // in rather than cancel an unnoticed change.
                arena.Frames(1);
                stander->setEnabled(true);
                break;
        }
        walker->SetDestination({0, 0, 6});
        float gap = INFINITY;
        ASSERT_TRUE(arena.RunUntil([&] { return walker->isStopped(); }, 8,
                                   [&] {
                                       // Measured to the spot and not to the stander, whose object
                                       // may have been destroyed.
                                       gap = std::min(gap, Distance(PositionOf(walker), {0, 0, 0}));
                                   }));
        // The straight route passes through the spot itself. A frame at 3.5 units a second covers
        // about 0.06, so sampling once a frame still sees a gap well under 0.3.
        if (avoided) {
            EXPECT_GT(gap, 1) << static_cast<int>(how);
        } else {
            EXPECT_LT(gap, 0.3f) << static_cast<int>(how);
        }
    }
}

// Freed crowd slots are reused: each agent must keep driving its own object.
TEST(NavAgentCrowd, AgentsKeepTheirOwnBodiesAcrossSlotReuse) {
    navtest::NavArena arena;
    arena.Build({Floor()});
    NavAgent* first = arena.Spawn({-6, 0, 0}, "first");
    NavAgent* second = arena.Spawn({6, 0, 0}, "second");
    arena.Frames(1);
    first->setEnabled(false);
    NavAgent* third = arena.Spawn({0, 0, -6}, "third");  // takes the freed slot
    arena.Frames(1);
    // The first agent returns while the third holds its old slot, so it needs another one. Had it
    // kept the old index, two agents would drive one body.
    first->setEnabled(true);
    // The three goals lie far apart, so an agent moving another's body would end well outside the
    // 0.1 allowed below.
    first->SetDestination({-6, 0, 8});
    second->SetDestination({6, 0, 8});
    third->SetDestination({0, 0, -12});
    ASSERT_TRUE(arena.RunUntil(
        [&] { return first->isStopped() && second->isStopped() && third->isStopped(); }, 10));
    EXPECT_LT(Distance(PositionOf(first), {-6, 0, 8}), 0.1f);
    EXPECT_LT(Distance(PositionOf(second), {6, 0, 8}), 0.1f);
    EXPECT_LT(Distance(PositionOf(third), {0, 0, -12}), 0.1f);
}

TEST(NavAgentCrowd, MoreAgentsThanTheFirstCrowdHoldsAllMove) {
    navtest::NavArena arena;
    arena.Build({Floor()});
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        // Ten rows of ten, 2 units apart, x from -9 to 9 and z from -18 to 0: i = 37 stands at (5,
        // 0, -12).
        const Vector3 at{static_cast<float>(i % 10) * 2 - 9, 0,
                         static_cast<float>(i / 10) * 2 - 18};
        agents.push_back(arena.Spawn(at));
        // No frame has run yet, so all 100 agents are waiting to join when the first one does.
        agents.back()->SetDestination(at + Vector3{0, 0, 10});
    }
    // Two seconds at 3.5 units a second cover at most 7 of the 10 units, so nobody has arrived
    // yet. An agent left out of the crowd would still be 10 away and fail the limit of 8.
    arena.Frames(120);
    for (NavAgent* a : agents) {
        EXPECT_TRUE(a->hasPath() || a->isStopped());
        EXPECT_GT(a->remainingDistance(), 0);
        EXPECT_LT(a->remainingDistance(), 8);
    }
}

}  // namespace
}  // namespace sk
