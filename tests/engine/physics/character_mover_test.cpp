#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/physics_fixture.h"

namespace sk {
namespace {

using physics_test::AddBox;
using physics_test::AddMover;

constexpr float kSkin = 0.01f;
constexpr float kFall = -9.81f * 0.02f;  // one fixed step of gravity, as a caller applies it

// A floor whose top is y = 0, a wall whose near face is x = 3, and a mover (radius 0.5,
// height 2) standing at the origin with its feet 1 above the floor.
class CharacterMoverTest : public ::testing::Test {
  protected:
    Engine engine;
    BoxCollider* floor = AddBox(engine, "floor", {.position = {0, -0.5f, 0}, .size = {40, 1, 40}});
    BoxCollider* wall = AddBox(engine, "wall", {.position = {3.5f, 2, 0}, .size = {1, 4, 40}});
    CharacterMover* mover = AddMover(engine, "player", {0, 2, 0});

    Vector3 Position() const { return mover->transform().position(); }
};

TEST_F(CharacterMoverTest, MovesFreelyThroughOpenSpace) {
    mover->Move({1, 0.5f, -2});
    EXPECT_EQ(Position(), Vector3(1, 2.5f, -2));
    EXPECT_FALSE(mover->isGrounded());
}

TEST_F(CharacterMoverTest, StopsAtAWallKeepingTheSkin) {
    mover->Move({10, 0, 0});
    // Its side at x + 0.5 stops short of the face at 3 by the skin (and not much more).
    EXPECT_LE(Position().x + 0.5f, 3.f - kSkin + 1e-3f);
    EXPECT_GE(Position().x + 0.5f, 3.f - 2 * kSkin);
    EXPECT_FLOAT_EQ(Position().y, 2);
    const float stopped = Position().x;
    mover->Move({1, 0, 0});  // pushing on does not go through
    EXPECT_LE(Position().x, stopped + 1e-4f);
}

TEST_F(CharacterMoverTest, SlidesAlongAWallItMeetsAtAnAngle) {
    mover->Move({5, 0, 4});
    EXPECT_LT(Position().x + 0.5f, 3.f);
    EXPECT_NEAR(Position().z, 4, 2 * kSkin);  // the along-the-wall part is kept, not lost
}

TEST_F(CharacterMoverTest, FallsOntoTheFloorAndRestsOnIt) {
    for (int i = 0; i < 4; ++i) {  // its feet fall from 1 to 0.22
        mover->Move({0, kFall, 0});
        EXPECT_FALSE(mover->isGrounded()) << "in the air at step " << i;
    }
    for (int i = 0; i < 100; ++i) {
        mover->Move({0, kFall, 0});
    }
    EXPECT_TRUE(mover->isGrounded());
    const float feet = Position().y - 1;
    EXPECT_GE(feet, 0.f);
    EXPECT_LE(feet, kSkin + 1e-3f);
}

TEST_F(CharacterMoverTest, WalksOnTheFloorUnderGravityUntilTheWall) {
    mover->transform().setPosition({-5, 1.005f, 0});
    for (int i = 0; i < 30; ++i) {
        mover->Move({0.1f, kFall, 0});
        EXPECT_TRUE(mover->isGrounded()) << "step " << i;
    }
    EXPECT_NEAR(Position().x, -2, 1e-3f);  // the floor takes nothing from the walk
    EXPECT_NEAR(Position().y, 1, 2 * kSkin);
    for (int i = 0; i < 60; ++i) {
        mover->Move({0.1f, kFall, 0});
    }
    EXPECT_LE(Position().x + 0.5f, 3.f - kSkin + 1e-3f);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(CharacterMoverTest, PassesThroughTriggersAndCollidersOfItsOwnObject) {
    AddBox(engine, "pickup", {.position = {2, 2, 0}, .trigger = true});
    mover->object().AddComponent<BoxCollider>()->size = {3, 3, 3};
    mover->Move({1.5f, 0, 0});
    EXPECT_EQ(Position(), Vector3(1.5f, 2, 0));
}

// The mover sweeps only against solids: a box made solid stops it from the next step on, and
// passes it again once it is a trigger once more.
TEST_F(CharacterMoverTest, StopsAtABoxOnlyWhileItIsSolid) {
    BoxCollider* gate = AddBox(engine, "gate", {.position = {2, 2, 0}, .trigger = true});
    mover->Move({1, 0, 0});
    EXPECT_FLOAT_EQ(Position().x, 1);  // inside the trigger's reach, passed through
    mover->transform().setPosition({0, 2, 0});
    gate->isTrigger = false;
    engine.Frame(0.02f);  // field edits are taken at the next fixed step
    mover->Move({2, 0, 0});
    EXPECT_LE(Position().x + 0.5f, 1.5f - kSkin + 1e-3f);  // the gate's near face is x = 1.5
    gate->isTrigger = true;
    engine.Frame(0.02f);
    mover->Move({2, 0, 0});
    EXPECT_GT(Position().x + 0.5f, 1.5f);
}

TEST_F(CharacterMoverTest, IsStoppedByAnotherMover) {
    AddMover(engine, "enemy", {2, 2, 0});
    mover->Move({2, 0, 0});
    EXPECT_LE(Position().x, 1.f - kSkin + 1e-3f);  // the two radii meet at x = 1
    EXPECT_GT(Position().x, 0.9f);
}

TEST_F(CharacterMoverTest, SwitchedOffItNeitherMovesNorIsFound) {
    mover->setEnabled(false);
    mover->Move({1, 0, 0});
    EXPECT_EQ(Position(), Vector3(0, 2, 0));
    EXPECT_TRUE(Physics::OverlapSphere({0, 2, 0}, 0.1f).empty());
    mover->setEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere({0, 2, 0}, 0.1f).size(), 1u);
}

// A move carries the other colliders of its object and of its children along: the next query
// finds them where they went, not where they were.
TEST_F(CharacterMoverTest, QueriesAfterAMoveFindWhatMovedWithIt) {
    constexpr int kCarriedLayer = 3;
    for (const bool onChild : {false, true}) {
        SCOPED_TRACE(onChild ? "a child's box" : "a box of its own object");
        CharacterMover* carrier = AddMover(engine, "carrier", {-10, 2, -10});
        Transform* parent = onChild ? &carrier->transform() : nullptr;
        SceneObject* holder = onChild ? engine.CreateObject("held", parent) : &carrier->object();
        holder->setLayer(kCarriedLayer);
        auto* box = holder->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {0.5f, 0.5f, 0.5f};
        const LayerMask carried = LayerMask::Of(kCarriedLayer);
        auto boxAt = [&](Vector3 p) {
            const std::vector<Collider*> found = Physics::OverlapSphere(p, 0.1f, carried);
            return std::find(found.begin(), found.end(), box) != found.end();
        };
        ASSERT_TRUE(boxAt({-10, 2, -10}));
        carrier->Move({0, 0, 5});
        EXPECT_FALSE(boxAt({-10, 2, -10}));
        EXPECT_TRUE(boxAt({-10, 2, -5}));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({-10, 2, -8}, {0, 0, 1}, 10, carried, &hit));
        EXPECT_NEAR(hit.distance, 2.5f, 0.3f);  // the carrier's own capsule comes first
        engine.Destroy(&carrier->object());
        engine.Frame(0.02f);
    }
}

}  // namespace
}  // namespace sk
