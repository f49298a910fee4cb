// The world's mesh: built on scene loads from box colliders, rebuilt on request.
#include "engine/nav/nav_world.h"

#include <gtest/gtest.h>

#include "engine/nav/nav_scene_boxes.h"
#include "engine/physics/box_collider.h"
#include "tests/engine/nav/nav_arena.h"

namespace sk {
namespace {

using navtest::Floor;
using navtest::PositionOf;

// Filled positionally in braces, so the order of the fields matters: the last two are
// navigationStatic, then isTrigger. Left out, they give a solid box that counts for navigation.
struct Piece {
    const char* name;
    Vector3 position;
    Vector3 size;
    bool navigationStatic = true;
    bool isTrigger = false;
};

// The position is local, so a parent's place, turn and scale act on it. The collider is returned
// so that a caller can switch it, or its object, off afterwards.
BoxCollider* AddBox(Engine& e, const Piece& piece, Transform* parent = nullptr) {
    SceneObject* o = e.CreateObject(piece.name, parent);
    o->transform().setLocalPosition(piece.position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = piece.size;
    box->navigationStatic = piece.navigationStatic;
    box->isTrigger = piece.isTrigger;
    return box;
}

// A floor and pillars of every kind, plus a turned and scaled one under a parent.
void PopulateArena(Engine& e) {
    AddBox(e, {"floor", {0, -0.5f, 0}, {40, 1, 40}});
    AddBox(e, {"pillar", {0, 1.5f, 0}, {2, 3, 2}});
    // Marked navigation static as well, so that being a trigger is all that can keep it out of the
    // mesh.
    AddBox(e, {"trigger", {8, 1.5f, 0}, {2, 3, 2}, true, true});
    AddBox(e, {"crate", {-8, 1.5f, 0}, {2, 3, 2}, false});
    // Two different switches: this one disables the collider alone, the next deactivates the whole
    // object.
    AddBox(e, {"switched off", {0, 1.5f, 8}, {2, 3, 2}})->setEnabled(false);
    AddBox(e, {"hidden", {0, 1.5f, -8}, {2, 3, 2}})->object().SetActive(false);
    SceneObject* group = e.CreateObject("group");
    group->transform().setPosition({8, 0, 8});
    group->transform().setLocalScale({2, 2, 2});
    group->transform().setEulerAngles({0, 45, 0});
    // The parent's scale of 2 lifts the centre from 0.75 to 1.5 and makes the size 2 x 3 x 2, as
    // large as the other pillars.
    AddBox(e, {"scaled", {0, 0.75f, 0}, {1, 1.5f, 1}}, &group->transform());
}

// Reads the mesh unchecked, so a test makes sure there is one first. The sideways reach is only
// 0.2, so that ground beside an obstacle does not count as ground at p.
bool Walkable(const NavWorld& world, Vector3 p) {
    return world.mesh()->ClosestPoint(p, {0.2f, 0.5f, 0.2f}).has_value();
}

TEST(NavSceneBoxes, TakesSolidNavigationStaticCollidersWhereTheyAreNow) {
    Engine engine;
    PopulateArena(engine);
    const std::vector<NavBox> boxes = GatherNavBoxes(engine);
    // The indices below rely on the boxes coming in the order they were created, with the trigger,
    // the crate and the two switched-off pillars dropped. Asserted, since a shorter list would be
    // read past its end.
    ASSERT_EQ(boxes.size(), 3u);  // floor, pillar, scaled
    EXPECT_EQ(boxes[0].halfExtents, Vector3(20, 0.5f, 20));
    EXPECT_EQ(boxes[1].centre, Vector3(0, 1.5f, 0));
    EXPECT_EQ(boxes[2].centre, Vector3(8, 1.5f, 8));
    EXPECT_EQ(boxes[2].halfExtents, Vector3(1, 1.5f, 1));
    EXPECT_EQ(boxes[2].rotation, Quaternion::Euler(0, 45, 0));
}

TEST(NavWorld, BuildsTheMeshWhenASceneLoads) {
    Engine engine;
    NavWorld& world = engine.Service<NavWorld>();
    engine.scenes().Add({"arena", PopulateArena});
    engine.scenes().Add({"menu", [](Engine& e) { e.CreateObject("title"); }});
    engine.LoadScene(0);
    engine.Frame(navtest::kFrame);
    ASSERT_TRUE(world.mesh());
    EXPECT_FALSE(Walkable(world, {0, 0, 0}));         // the pillar
    // Turned 45 degrees, the 2 x 2 footprint reaches 1.41 from its centre along z, so 1.3 lies
    // within its corner; unturned it would end at 1.
    EXPECT_FALSE(Walkable(world, {8, 0, 8 + 1.3f}));  // the turned one's corner
    // Where the trigger, the crate and the two switched-off pillars stand: none of them may leave
    // a hole.
    for (Vector3 p : {Vector3{8, 0, 0}, Vector3{-8, 0, 0}, Vector3{0, 0, 8}, Vector3{0, 0, -8}}) {
        EXPECT_TRUE(Walkable(world, p)) << p.x << ", " << p.z;
    }

    engine.LoadScene(1);  // no colliders: no mesh
    engine.Frame(navtest::kFrame);
    EXPECT_FALSE(world.mesh());
}

// The mesh's address tells whether it was kept: the same pointer after a reload means no new mesh
// took its place.
TEST(NavWorld, ReloadingTheSameBoxesKeepsTheMeshAndOnlyThem) {
    Engine engine;
    NavWorld& world = engine.Service<NavWorld>();
    engine.scenes().Add({"arena", PopulateArena});
    engine.LoadScene(0);
    engine.Frame(navtest::kFrame);
    const NavMesh* first = world.mesh();
    ASSERT_TRUE(first);

    engine.LoadScene(0);  // a retry
    engine.Frame(navtest::kFrame);
    EXPECT_EQ(world.mesh(), first);

    std::vector<NavBox> boxes = GatherNavBoxes(engine);
    // Index 1 is the pillar, the second box PopulateArena creates.
    boxes[1].centre.x += 6;  // the pillar moves off the centre
    ASSERT_TRUE(world.Rebuild(boxes));
    EXPECT_TRUE(Walkable(world, {0, 0, 0}));
    EXPECT_FALSE(Walkable(world, {6, 0, 0}));

    // Same boxes and settings as the mesh in use, so the agent radius is the only thing that
    // differs in the rebuild compared with it below.
    ASSERT_TRUE(world.Rebuild(boxes));
    const NavMesh* moved = world.mesh();
    world.buildSettings.agentRadius = 2.5f;  // keeps 2.5 from the pillar, whose side is at 5
    ASSERT_TRUE(world.Rebuild(boxes));
    EXPECT_NE(world.mesh(), moved);
    // Only 2 units from the pillar's side at 5, less than the 2.5 asked for.
    EXPECT_FALSE(Walkable(world, {3, 0, 0}));
}

TEST(NavWorld, AWorldMadeAfterTheLoadBuildsAtItsFirstStep) {
    Engine engine;
    engine.scenes().Add({"arena", PopulateArena});
    engine.LoadScene(0);
    engine.Frame(navtest::kFrame);
    // Neither the scene nor the test has asked for a world so far, so the load went by without one
    // to build a mesh.
    ASSERT_FALSE(engine.FindService<NavWorld>());

    SceneObject* o = engine.CreateObject("late");
    o->transform().setPosition({-5, 0, -5});
    NavAgent* agent = o->AddComponent<NavAgent>();
    // Asked for before there is a mesh. A path after a single frame shows that the mesh is built
    // and the waiting request answered within that same frame.
    agent->SetDestination({-5, 0, 5});
    engine.Frame(navtest::kFrame);
    ASSERT_TRUE(engine.Service<NavWorld>().mesh());
    EXPECT_TRUE(agent->hasPath());
}

TEST(NavWorld, AgentsWaitForAMeshWithTheirRequests) {
    navtest::NavArena arena;
    NavAgent* agent = arena.Spawn({0, 0, -5});
    agent->SetDestination({0, 0, 5});
    arena.Frames(10);
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(PositionOf(agent), Vector3(0, 0, -5));
    // Without a path the distance is the straight line to the destination, from z = -5 to 5.
    EXPECT_NEAR(agent->remainingDistance(), 10, 1e-4f);

    arena.Build({Floor()});
    ASSERT_TRUE(arena.RunUntil([&] { return agent->isStopped(); }, 6));
    EXPECT_LT(Distance(PositionOf(agent), {0, 0, 5}), 0.1f);
}

TEST(NavWorld, AFailedRebuildKeepsTheMeshAndItsAgents) {
    navtest::NavArena arena;
    arena.Build({Floor()});
    const NavMesh* before = arena.world.mesh();
    NavAgent* agent = arena.Spawn({0, 0, -5});
    agent->SetDestination({0, 0, 5});
    // Gets the agent under way first, so that the failed rebuild meets a path in use.
    arena.Frames(30);

    std::string error;
    // An empty list is refused with a message, and the old mesh has to stay in place, not be
    // dropped.
    EXPECT_FALSE(arena.world.Rebuild({}, &error));
    EXPECT_EQ(error, "navigation mesh: no boxes to build from");
    EXPECT_EQ(arena.world.mesh(), before);
    EXPECT_TRUE(agent->hasPath());
    ASSERT_TRUE(arena.RunUntil([&] { return agent->isStopped(); }, 6));
    EXPECT_LT(Distance(PositionOf(agent), {0, 0, 5}), 0.1f);
}

TEST(NavWorld, ARebuildMovesAgentsOntoTheNewMeshStillHeadingOn) {
    navtest::NavArena arena;
    arena.Build({Floor()});
    NavAgent* agent = arena.Spawn({0, 0, -8});
    agent->SetDestination({0, 0, 8});
    arena.Frames(30);
    // A wall appears across its way.
    const NavBox wall = navtest::Block({0, 0, 0}, {5, 1.5f, 0.5f});
    arena.Build({Floor(), wall});
    // The smallest distance seen over the whole run. An agent still following its old straight
    // path would cross the wall's middle and bring this down to -0.5.
    float nearestToWall = INFINITY;
    ASSERT_TRUE(arena.RunUntil([&] { return agent->isStopped(); }, 10,
                               [&] {
                                   nearestToWall = std::min(
                                       nearestToWall,
                                       navtest::FootprintDistance(wall, PositionOf(agent)));
                               }));
    // Measured from the agent's centre, so this also leaves room for its body.
    EXPECT_GT(nearestToWall, 0.3f);
    EXPECT_LT(Distance(PositionOf(agent), {0, 0, 8}), 0.1f);
}

}  // namespace
}  // namespace sk
