// Agents walking to their destinations: around obstacles, stopping, and at time scale 0.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/nav/nav_arena.h"

namespace sk {
namespace {

using navtest::Block;
using navtest::Floor;
using navtest::PositionOf;

class NavAgentWalk : public ::testing::Test {
  protected:
    navtest::NavArena arena;
};

TEST_F(NavAgentWalk, GoesAroundAnObstacleAndArrivesWithinTheStoppingDistance) {
    const NavBox wall = Block({0, 0, 0}, {4, 1.5f, 0.5f});
    arena.Build({Floor(), wall});
    NavAgent* agent = arena.Spawn({0, 0, -5});
    agent->stoppingDistance = 0.5f;
    agent->SetDestination({0, 0, 5});
    EXPECT_TRUE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 10, 1e-4f);  // straight line until there is a path

    arena.Frames(1);
    ASSERT_TRUE(agent->hasPath());
    // Along the path round the wall's end, not straight through it.
    float remaining = agent->remainingDistance();
    EXPECT_GT(remaining, 13);
    float nearestToWall = INFINITY, widest = 0;
    const bool arrived = arena.RunUntil(
        [&] { return agent->isStopped(); }, 10,
        [&] {
            const Vector3 p = PositionOf(agent);
            nearestToWall = std::min(nearestToWall, navtest::FootprintDistance(wall, p));
            widest = std::max(widest, std::abs(p.x));
            EXPECT_NEAR(p.y, 0, 0.01f);  // feet on the floor, not a voxel above it
            if (agent->hasPath()) {
                EXPECT_LE(agent->remainingDistance(), remaining + 0.05f);
                remaining = agent->remainingDistance();
            }
        });
    ASSERT_TRUE(arrived);
    EXPECT_GT(nearestToWall, 0.3f);
    EXPECT_GT(widest, 4);
    EXPECT_LE(agent->remainingDistance(), 0.5f);
    EXPECT_GT(agent->remainingDistance(), 0.3f);  // it stopped at the distance, not on the spot
    EXPECT_LE(Distance(PositionOf(agent), {0, 0, 5}), 0.55f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavAgentWalk, DestinationAtItsOwnPositionStopsItAtOnce) {
    arena.Build({Floor()});
    NavAgent* agent = arena.Spawn({0, 0, -8});
    agent->SetDestination({0, 0, 8});
    arena.Frames(60);
    ASSERT_GT(agent->velocity().magnitude(), 2);

    agent->SetDestination(PositionOf(agent));
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_EQ(agent->remainingDistance(), 0);
    // Slowing down from full speed would carry it most of a unit further.
    const Vector3 stoppedAt = PositionOf(agent);
    arena.Frames(30);
    EXPECT_LT(Distance(PositionOf(agent), stoppedAt), 1e-3f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
}

TEST_F(NavAgentWalk, TimeScaleZeroStandsEveryoneStill) {
    arena.Build({Floor()});
    NavAgent* walker = arena.Spawn({0, 0, -5});
    // Two agents on top of each other: any crowd update would push them apart.
    NavAgent* left = arena.Spawn({3, 0, 0});
    NavAgent* right = arena.Spawn({3.1f, 0, 0});
    walker->SetDestination({0, 0, 5});
    Time::setTimeScale(0);
    const Vector3 before[] = {PositionOf(walker), PositionOf(left), PositionOf(right)};
    arena.Frames(30);
    EXPECT_EQ(PositionOf(walker), before[0]);
    EXPECT_EQ(PositionOf(left), before[1]);
    EXPECT_EQ(PositionOf(right), before[2]);

    Time::setTimeScale(1);
    arena.Frames(60);
    EXPECT_GT(Distance(PositionOf(walker), before[0]), 1);
    EXPECT_GT(Distance(PositionOf(left), PositionOf(right)), 0.5f);
}

TEST_F(NavAgentWalk, DestinationsSnapToTheMeshOrFail) {
    arena.Build({Floor()});
    // Past the floor's edge (20, less the 0.6 the mesh keeps from it): as near as it gets.
    NavAgent* toEdge = arena.Spawn({0, 0, 12});
    toEdge->SetDestination({0, 0, 22});
    // Nowhere near any floor.
    NavAgent* lost = arena.Spawn({-5, 0, 0});
    lost->SetDestination({200, 0, 200});
    ASSERT_TRUE(arena.RunUntil([&] { return toEdge->isStopped(); }, 4));
    EXPECT_NEAR(PositionOf(toEdge).z, 19.2f, 0.3f);
    EXPECT_LE(toEdge->remainingDistance(), 0.05f);
    EXPECT_EQ(toEdge->destination(), Vector3(0, 0, 22));

    EXPECT_TRUE(lost->isStopped());
    EXPECT_EQ(lost->remainingDistance(), INFINITY);
    EXPECT_LT(Distance(PositionOf(lost), {-5, 0, 0}), 1e-3f);
}

// Where the walk ends tells a caller waiting for arrival whether to wait at all.
TEST_F(NavAgentWalk, ThePathStatusSaysWhetherTheDestinationCanBeReached) {
    // A closed pen of walls at (10, 0, 10): its inside is mesh no path leads into.
    arena.Build({Floor(), Block({10, 0, 7}, {3.5f, 1, 0.5f}), Block({10, 0, 13}, {3.5f, 1, 0.5f}),
                 Block({7, 0, 10}, {0.5f, 1, 3.5f}), Block({13, 0, 10}, {0.5f, 1, 3.5f})});
    struct Case {
        const char* name;
        Vector3 destination;
        NavPathStatus status;
    };
    const Case cases[] = {
        {"open floor", {-8, 0, -8}, NavPathStatus::kComplete},
        {"past the edge, snapped onto it", {-8, 0, -22}, NavPathStatus::kComplete},
        {"inside the pen", {10, 0, 10}, NavPathStatus::kPartial},
        {"nowhere near the mesh", {200, 0, 200}, NavPathStatus::kNone},
    };
    std::vector<NavAgent*> agents;
    for (const Case& c : cases) {
        agents.push_back(arena.Spawn({-3, 0, 0}, c.name));
        agents.back()->SetDestination(c.destination);
    }
    arena.Frames(3);
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_EQ(agents[i]->pathStatus(), cases[i].status) << cases[i].name;
    }
    // A new destination starts afresh.
    agents.back()->SetDestination({-8, 0, 8});
    arena.Frames(3);
    EXPECT_EQ(agents.back()->pathStatus(), NavPathStatus::kComplete);
}

TEST_F(NavAgentWalk, TurnsTheBodyOnlyWhenAllowed) {
    arena.Build({Floor()});
    NavAgent* turning = arena.Spawn({-5, 0, 0}, "turning");
    NavAgent* fixed = arena.Spawn({5, 0, 0}, "fixed");
    fixed->updateRotation = false;
    turning->SetDestination({-5, 0, -10});  // behind it: +z is forward
    fixed->SetDestination({5, 0, -10});
    arena.Frames(120);
    ASSERT_TRUE(turning->hasPath());
    EXPECT_GT(Dot(turning->transform().forward(), Vector3::back()), 0.95f);
    EXPECT_EQ(fixed->transform().rotation(), Quaternion::identity());
}

TEST_F(NavAgentWalk, APositionSetFromOutsideIsATeleport) {
    arena.Build({Floor()});
    NavAgent* agent = arena.Spawn({0, 0, -5});
    agent->SetDestination({0, 0, 5});
    arena.Frames(30);
    agent->transform().setPosition({8, 0, 0});
    arena.Frames(1);
    EXPECT_LT(Distance(PositionOf(agent), {8, 0, 0}), 0.2f);
    ASSERT_TRUE(arena.RunUntil([&] { return agent->isStopped(); }, 6));
    EXPECT_LT(Distance(PositionOf(agent), {0, 0, 5}), 0.05f);
}

TEST_F(NavAgentWalk, BadSettingsAreRefusedAndTheLastGoodOnesKept) {
    arena.Build({Floor()});
    NavAgent* walking = arena.Spawn({-3, 0, -8}, "walking");
    walking->SetDestination({-3, 0, 8});
    arena.Frames(60);
    walking->speed = -1;
    arena.Frames(30);
    EXPECT_NEAR(walking->velocity().magnitude(), 3.5f, 0.05f);

    // One that cannot join with such settings waits, with its request, until they are fixed.
    NavAgent* waiting = arena.Spawn({3, 0, -8}, "waiting");
    waiting->radius = NAN;
    waiting->SetDestination({3, 0, 8});
    arena.Frames(30);
    EXPECT_TRUE(waiting->pathPending());
    EXPECT_EQ(PositionOf(waiting), Vector3(3, 0, -8));
    waiting->radius = 0.5f;
    arena.Frames(30);
    EXPECT_TRUE(waiting->hasPath());
    EXPECT_GT(Distance(PositionOf(waiting), {3, 0, -8}), 0.5f);
}

}  // namespace
}  // namespace sk
