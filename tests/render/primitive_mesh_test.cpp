/*
 * Builds primitive meshes at chosen sizes and checks them by geometry rather than against stored
 * vertices. BoundsOf reduces a mesh to its extents and ExpectWellFormed checks its indices and
 * normals; the tests then compare extents or single vertices with what the requested size implies.
 * Shapes are centred on the origin, so each expected limit is half of a size component.
 */
#include "app/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk {
namespace {

// Starts inside out so that the first vertex replaces both corners; an empty mesh leaves it that
// way. The upper corner starts from -max() because min() is the smallest positive normal float,
// which would hide wholly negative extents.
struct Bounds {
    Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::max()};
    Vector3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
               -std::numeric_limits<float>::max()};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const MeshVertex& v : mesh.vertices) {
        b.lo = {std::min(b.lo.x, v.position.x), std::min(b.lo.y, v.position.y),
                std::min(b.lo.z, v.position.z)};
        b.hi = {std::max(b.hi.x, v.position.x), std::max(b.hi.y, v.position.y),
                std::max(b.hi.z, v.position.z)};
    }
    return b;
}

// A failed ASSERT here returns from this helper only, so the calling test still runs its own
// checks.
void ExpectWellFormed(const MeshData& mesh) {
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t i : mesh.indices) {
        ASSERT_LT(i, mesh.vertices.size());
    }
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_NEAR(v.normal.magnitude(), 1, 1e-4);
    }
}

TEST(PrimitiveMeshTest, ClosedShapesSpanTheirSizeWithOutwardNormals) {
    const struct {
        PrimitiveShape shape;
        Vector3 size;
    } cases[] = {
        {PrimitiveShape::Box, {1, 1, 1}},      {PrimitiveShape::Box, {12, 0.2f, 3}},
        {PrimitiveShape::Sphere, {1, 1, 1}},   {PrimitiveShape::Sphere, {2, 1, 0.5f}},
        {PrimitiveShape::Capsule, {1, 2, 1}},  {PrimitiveShape::Capsule, {2, 1, 2}},
        {PrimitiveShape::Cylinder, {1, 2, 1}}, {PrimitiveShape::Cylinder, {3, 0.1f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.shape) << " size "
                                        << c.size.x << "," << c.size.y << "," << c.size.z);
        const MeshData mesh = BuildPrimitive(c.shape, c.size);
        ExpectWellFormed(mesh);
        const Bounds b = BoundsOf(mesh);
        EXPECT_NEAR(b.hi.x, c.size.x / 2, 1e-4);
        EXPECT_NEAR(b.lo.x, -c.size.x / 2, 1e-4);
        EXPECT_NEAR(b.hi.y, c.size.y / 2, 1e-4);
        EXPECT_NEAR(b.lo.y, -c.size.y / 2, 1e-4);
        EXPECT_NEAR(b.hi.z, c.size.z / 2, 1e-4);
        EXPECT_NEAR(b.lo.z, -c.size.z / 2, 1e-4);
        // Convex around the centre: every normal leans away from it.
        for (const MeshVertex& v : mesh.vertices) {
            // The limit is on squared length: vertices within 0.0001 of the centre are skipped, as
            // they have no useful direction to compare the normal with.
            if (v.position.sqrMagnitude() > 1e-8f) {
                ASSERT_GT(Dot(v.normal, v.position), 0);
            }
        }
    }
}

TEST(PrimitiveMeshTest, CapsuleEndsAreRoundAndItsMiddleStraight) {
    const MeshData mesh = BuildPrimitive(PrimitiveShape::Capsule, {1, 3, 1});
    for (const MeshVertex& v : mesh.vertices) {
        const float across = std::hypot(v.position.x, v.position.z);
        // The capsule is 3 tall with radius 0.5, so its straight part ends at 1.5 - 0.5 = 1 on
        // either side of the centre.
        if (std::abs(v.position.y) <= 1) {
            EXPECT_NEAR(across, 0.5f, 1e-4);  // the straight part between the round ends
            EXPECT_NEAR(v.normal.y, 0, 1e-4);
        } else {
            // On a half sphere of radius 0.5 about y = +-1.
            const float centre = v.position.y > 0 ? 1.f : -1.f;
            // At the tip, for example, across is 0 and y is 1.5, which gives hypot(0, 0.5) = 0.5.
            EXPECT_NEAR(std::hypot(across, v.position.y - centre), 0.5f, 1e-4);
        }
    }
}

TEST(PrimitiveMeshTest, QuadStandsInXYAndRingLiesFlatAroundItsHole) {
    const MeshData quad = BuildPrimitive(PrimitiveShape::Quad, {2, 4, 9});
    ExpectWellFormed(quad);
    // Two triangles, enough for a single face.
    EXPECT_EQ(quad.indices.size(), 6u);
    const Bounds q = BoundsOf(quad);
    EXPECT_FLOAT_EQ(q.hi.x, 1);
    EXPECT_FLOAT_EQ(q.hi.y, 2);
    EXPECT_FLOAT_EQ(q.hi.z, 0);  // z is ignored
    EXPECT_FLOAT_EQ(q.lo.z, 0);

    const Vector3 size{4, 0.2f, 4};
    const MeshData ring = BuildPrimitive(PrimitiveShape::Ring, size);
    ExpectWellFormed(ring);
    const Bounds r = BoundsOf(ring);
    EXPECT_NEAR(r.hi.y, 0.1f, 1e-5);
    for (const MeshVertex& v : ring.vertices) {
        const float across = std::hypot(v.position.x, v.position.z);
        // The outer radius is 4 / 2 = 2 and the hole's is that times kRingInnerFraction; a vertex
        // at the centre would fail here.
        EXPECT_GE(across, size.x / 2 * kRingInnerFraction - 1e-4f);
        EXPECT_LE(across, size.x / 2 + 1e-4f);
    }
}

TEST(PrimitiveMeshTest, ShapesWithoutExtentAreEmpty) {
    EXPECT_TRUE(BuildPrimitive(PrimitiveShape::Box, {1, 0, 1}).vertices.empty());
    EXPECT_TRUE(BuildPrimitive(PrimitiveShape::Sphere, {-1, 1, 1}).vertices.empty());
    EXPECT_TRUE(BuildPrimitive(PrimitiveShape::Quad, {0, 1, 1}).vertices.empty());
    // Zero is accepted on the axis a shape can do without: depth for a quad, height for a ring,
    // which is then simply flat.
    EXPECT_FALSE(BuildPrimitive(PrimitiveShape::Quad, {1, 1, 0}).vertices.empty());
    EXPECT_FALSE(BuildPrimitive(PrimitiveShape::Ring, {1, 0, 1}).vertices.empty());
}

}  // namespace
}  // namespace sk
