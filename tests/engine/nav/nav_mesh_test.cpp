#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/nav/nav_test_boxes.h"

namespace sk {
namespace {

using navtest::Block;
using navtest::Floor;

std::unique_ptr<NavMesh> BuildOrFail(const std::vector<NavBox>& boxes,
                                     const NavBuildSettings& settings = {}) {
    NavBuildResult result = NavMesh::Build(boxes, settings);
    EXPECT_TRUE(result) << result.error;
    return std::move(result.mesh);
}

// Is there floor right under `p`, within a fifth of a unit sideways?
bool Walkable(const NavMesh& mesh, Vector3 p) {
    return mesh.ClosestPoint(p, {0.2f, 0.5f, 0.2f}).has_value();
}

TEST(NavMeshBuild, RefusesBadInputWithTheReason) {
    struct Case {
        const char* name;
        std::vector<NavBox> boxes;
        std::function<void(NavBuildSettings&)> edit;
        const char* error;
    };
    const NavBox tooSteep{{0, 0, 0}, Quaternion::Euler(60, 0, 0), {10, 0.5f, 10}};
    const Case cases[] = {
        {"no boxes", {}, nullptr, "no boxes to build from"},
        {"zero cell size",
         {Floor()},
         [](NavBuildSettings& s) { s.cellSize = 0; },
         "cellSize is 0, must be > 0"},
        {"slope of 90",
         {Floor()},
         [](NavBuildSettings& s) { s.agentMaxSlope = 90; },
         "agentMaxSlope is 90, must be >= 0 and < 90"},
        {"negative radius",
         {Floor()},
         [](NavBuildSettings& s) { s.agentRadius = -1; },
         "agentRadius is -1"},
        {"nan centre",
         {Floor(), {{0, NAN, 0}, {}, {1, 1, 1}}},
         nullptr,
         "box 1 has a centre that is not finite"},
        {"negative half extent",
         {{{0, 0, 0}, {}, {1, -1, 1}}},
         nullptr,
         "box 0 has a negative or non-finite half extent"},
        {"zero rotation",
         {{{0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1}}},
         nullptr,
         "box 0 has no usable rotation"},
        {"floor narrower than an agent", {Floor(0.5f)}, nullptr, "nothing walkable"},
        {"floor steeper than the slope limit", {tooSteep}, nullptr, "nothing walkable"},
        {"level too wide", {Floor(400)}, nullptr, "cells"},
    };
    for (const Case& c : cases) {
        NavBuildSettings settings;
        if (c.edit) {
            c.edit(settings);
        }
        const NavBuildResult result = NavMesh::Build(c.boxes, settings);
        EXPECT_FALSE(result.mesh) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << c.name << ": got \"" << result.error << "\"";
    }
}

// Recast's surface sits a voxel above the floor; the mesh reports the floor itself.
TEST(NavMeshBuild, ReportsFloorsAtTheirOwnHeight) {
    for (float top : {0.f, 2.f, -3.f}) {
        const std::unique_ptr<NavMesh> mesh = BuildOrFail({Floor(10, top)});
        ASSERT_TRUE(mesh);
        const std::optional<Vector3> p = mesh->ClosestPoint({3, top + 0.3f, -2}, {1, 1, 1});
        ASSERT_TRUE(p) << top;
        EXPECT_NEAR(p->y, top, 0.01f);
        EXPECT_NEAR(p->x, 3, 1e-3f);
        EXPECT_NEAR(p->z, -2, 1e-3f);
    }
}

// Surfaces alone would leave the floor under a tall box walkable: the box's volume must cut it.
TEST(NavMeshBuild, ObstaclesCutTheFloorWhereTheyStand) {
    const std::unique_ptr<NavMesh> mesh =
        BuildOrFail({Floor(), Block({0, 0, 0}, {2, 2.5f, 2}), Block({10, 0, 0}, {3, 3, 3}, 45)});
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(Walkable(*mesh, {0, 0, 0}));
    EXPECT_FALSE(Walkable(*mesh, {1.5f, 0, -1.5f}));
    EXPECT_TRUE(Walkable(*mesh, {0, 0, 3.5f}));
    // Turned 45 degrees the second block covers a diamond reaching 4.24 from its centre.
    EXPECT_FALSE(Walkable(*mesh, {10 + 3.8f, 0, 0}));
    EXPECT_FALSE(Walkable(*mesh, {10, 0, -3.8f}));
    EXPECT_TRUE(Walkable(*mesh, {10 + 2.8f, 0, 2.8f}));
}

TEST(NavMeshBuild, OnlyObstaclesTallerThanTheClimbBlock) {
    struct Case {
        float wallHeight;
        bool blocks;
    };
    // A wall across the floor with gaps only at its ends, 15 units out.
    for (const auto& [height, blocks] : {Case{0.2f, false}, Case{0.6f, true}, Case{3, true}}) {
        const std::unique_ptr<NavMesh> mesh =
            BuildOrFail({Floor(), Block({0, 0, 0}, {15, height / 2, 0.5f})});
        ASSERT_TRUE(mesh);
        const std::optional<NavPath> path = mesh->FindPath({0, 0, -5}, {0, 0, 5});
        ASSERT_TRUE(path) << height;
        EXPECT_TRUE(path->complete);
        if (blocks) {
            EXPECT_GT(path->length(), 2 * std::hypot(15.f, 5.f)) << height;
        } else {
            EXPECT_LT(path->length(), 10.5f) << height;
        }
    }
}

TEST(NavMeshBuild, SlopesUpToTheLimitAreWalkable) {
    const NavBox ramp{{0, 0, 0}, Quaternion::Euler(30, 0, 0), {10, 0.5f, 10}};
    const std::unique_ptr<NavMesh> mesh = BuildOrFail({ramp});
    ASSERT_TRUE(mesh);
    // The ramp's top plane passes 0.5 / cos(30) above its centre.
    const std::optional<Vector3> p = mesh->ClosestPoint({0, 1, 0}, {0.5f, 2, 0.5f});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0.5f / std::cos(30 * 3.14159265f / 180), 0.15f);
}

TEST(NavMeshBuild, AnUnreachableEndGivesAPartialPath) {
    // A plateau 3 units up: its wide top is walkable, but nothing leads there.
    const std::unique_ptr<NavMesh> mesh = BuildOrFail({Floor(), Block({10, 0, 0}, {5, 1.5f, 5})});
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(Walkable(*mesh, {10, 3, 0}));
    const std::optional<NavPath> path = mesh->FindPath({-10, 0, 0}, {10, 3, 0});
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->complete);
    // It ends on the floor beside the plateau, as near as the floor gets.
    EXPECT_NEAR(path->corners.back().y, 0, 0.05f);
    EXPECT_GT(navtest::FootprintDistance(Block({10, 0, 0}, {5, 1.5f, 5}), path->corners.back()),
              0.5f);
    EXPECT_LT(Distance(path->corners.back(), {10, 3, 0}), 8);
}

}  // namespace
}  // namespace sk
