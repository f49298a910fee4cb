#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace sk {
namespace {

using physics_test::AddBox;
using physics_test::AddMover;

constexpr int kWalls = 3;
constexpr int kItems = 5;

class PhysicsRaycastTest : public ::testing::Test {
  protected:
    Engine engine;
    // Along +x from the origin: a pickup trigger (near face 2.5), then a wall (near face 4.5).
    BoxCollider* pickup =
        AddBox(engine, "pickup", {.position = {3, 0, 0}, .trigger = true, .layer = kItems});
    BoxCollider* wall =
        AddBox(engine, "wall", {.position = {5, 0, 0}, .size = {1, 4, 4}, .layer = kWalls});
};

TEST_F(PhysicsRaycastTest, AWallOnTheMaskBlocksAndATriggerOffItDoesNot) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({}, Vector3::right(), 30, LayerMask::Of(kWalls), &hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.point, Vector3(4.5f, 0, 0));
    EXPECT_EQ(hit.normal, Vector3::left());
    // A trigger on the mask is hit like anything else.
    ASSERT_TRUE(Physics::Raycast({}, Vector3::right(), 30, LayerMask::All(), &hit));
    EXPECT_EQ(hit.collider, pickup);
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    // Nothing on the mask: a clear line.
    EXPECT_FALSE(Physics::Raycast({}, Vector3::right(), 30, LayerMask::Of(7)));
}

TEST_F(PhysicsRaycastTest, StopsAtMaxDistance) {
    EXPECT_FALSE(Physics::Raycast({}, Vector3::right(), 4.4f, LayerMask::Of(kWalls)));
    EXPECT_TRUE(Physics::Raycast({}, Vector3::right(), 4.5f, LayerMask::Of(kWalls)));
    EXPECT_FALSE(Physics::Raycast({}, Vector3::right(), 0, LayerMask::All()));
    // Any length of direction will do; it is the distance that counts.
    EXPECT_TRUE(Physics::Raycast({}, {0.01f, 0, 0}, 4.6f, LayerMask::Of(kWalls)));
}

TEST_F(PhysicsRaycastTest, IgnoresTheBoxItStartsIn) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, Vector3::right(), 30, LayerMask::All(), &hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    // Backwards out of the wall the pickup is next.
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::left(), 30, LayerMask::All(), &hit));
    EXPECT_EQ(hit.collider, pickup);
    EXPECT_EQ(hit.normal, Vector3::right());
}

TEST_F(PhysicsRaycastTest, HitsATurnedBoxOnItsFace) {
    BoxCollider* ramp =
        AddBox(engine, "ramp", {.position = {0, 0, 20}, .size = {4, 1, 4}, .euler = {0, 0, 30}});
    const Vector3 up = ramp->transform().up();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 20}, Vector3::down(), 30, LayerMask::Of(0), &hit));
    EXPECT_EQ(hit.collider, ramp);
    EXPECT_NEAR(hit.point.y, 0.5f / up.y, 1e-5f);  // on the top face: up . (p - c) = 0.5
    EXPECT_NEAR(Distance(hit.normal, up), 0.f, 1e-5f);
    EXPECT_NEAR(hit.distance, 10 - 0.5f / up.y, 1e-5f);
}

TEST_F(PhysicsRaycastTest, HitsACapsuleOnItsSideAndCap) {
    CharacterMover* mover = AddMover(engine, "mover", {0, 0, -5}, 0.5f, 2, kItems);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({}, Vector3::back(), 30, LayerMask::Of(kItems), &hit));
    EXPECT_EQ(hit.collider, mover);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.normal, Vector3::forward());
    ASSERT_TRUE(Physics::Raycast({0, 10, -5}, Vector3::down(), 30, LayerMask::Of(kItems), &hit));
    EXPECT_NEAR(hit.point.y, 1.f, 1e-5f);
    EXPECT_EQ(hit.normal, Vector3::up());
    // Off the axis the ray meets the rounded cap lower down, and past the radius not at all.
    ASSERT_TRUE(Physics::Raycast({0.3f, 10, -5}, Vector3::down(), 30, LayerMask::Of(kItems), &hit));
    EXPECT_NEAR(hit.point.y, 0.5f + 0.4f, 1e-5f);  // sqrt(0.25 - 0.09) = 0.4 above the segment end
    EXPECT_FALSE(Physics::Raycast({0.51f, 10, -5}, Vector3::down(), 30, LayerMask::Of(kItems)));
}

TEST_F(PhysicsRaycastTest, FollowsMovesMadeSinceTheLastStep) {
    wall->transform().setPosition({10, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({}, Vector3::right(), 30, LayerMask::Of(kWalls), &hit));
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    wall->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast({}, Vector3::right(), 30, LayerMask::Of(kWalls)));
}

TEST_F(PhysicsRaycastTest, RefusesBadInput) {
    EXPECT_FALSE(Physics::Raycast({}, Vector3::zero(), 30, LayerMask::All()));
    EXPECT_FALSE(Physics::Raycast({}, {NAN, 0, 0}, 30, LayerMask::All()));
    EXPECT_FALSE(Physics::Raycast({}, Vector3::right(), NAN, LayerMask::All()));
    // An endless ray is fine.
    EXPECT_TRUE(Physics::Raycast({}, Vector3::right(), INFINITY, LayerMask::Of(kWalls)));
}

}  // namespace
}  // namespace sk
