#include "engine/nav/internal/box_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sk::nav {
namespace {

Vector3 Vertex(const std::vector<float>& v, int i) {
    return {v[static_cast<size_t>(i) * 3], v[static_cast<size_t>(i) * 3 + 1],
            v[static_cast<size_t>(i) * 3 + 2]};
}

// Recast reads a triangle's slope from (b - a) x (c - a): every face must point outward, or a
// floor's top would read as a ceiling and nothing would be walkable.
TEST(BoxGeometry, TrianglesFaceOutOfTheBox) {
    struct Case {
        Quaternion rotation;
        int facingUp;  // triangles whose normal is straight up
    };
    for (const auto& [rotation, facingUp] :
         {Case{Quaternion::identity(), 2}, Case{Quaternion::Euler(30, 45, 10), 0},
          Case{Quaternion::Euler(0, 0, 180), 2}}) {
        const NavBox box{{1, 2, 3}, rotation, {2, 0.5f, 1}};
        std::vector<float> verts = {9, 9, 9};  // one vertex already there: indices shift
        std::vector<int> tris;
        AppendBoxTriangles(box, verts, tris);
        ASSERT_EQ(verts.size(), 27u);
        ASSERT_EQ(tris.size(), 36u);
        int up = 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const Vector3 a = Vertex(verts, tris[t]), b = Vertex(verts, tris[t + 1]),
                          c = Vertex(verts, tris[t + 2]);
            const Vector3 normal = Cross(b - a, c - a);
            EXPECT_GT(Dot(normal, (a + b + c) / 3 - box.centre), 0) << "triangle " << t / 3;
            EXPECT_GE(tris[t], 1);
            up += normal.normalized().y > 0.99f ? 1 : 0;
        }
        EXPECT_EQ(up, facingUp);
    }
}

TEST(BoxGeometry, VerticalExtentFollowsTheRotation) {
    const NavBox flat{{0, 1, 0}, Quaternion::identity(), {1, 1, 1}};
    const std::optional<YRange> through = VerticalExtent(flat, 0.5f, -0.5f);
    ASSERT_TRUE(through);
    EXPECT_NEAR(through->min, 0, 1e-5f);
    EXPECT_NEAR(through->max, 2, 1e-5f);
    EXPECT_FALSE(VerticalExtent(flat, 1.1f, 0));

    // Turned 45 degrees about y, a unit box covers a diamond: (1.3, 0) is in, (0.9, 0.9) out.
    const NavBox diamond{{0, 1, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}};
    EXPECT_TRUE(VerticalExtent(diamond, 1.3f, 0));
    EXPECT_FALSE(VerticalExtent(diamond, 0.9f, 0.9f));

    // Tilted 45 degrees about z, the line through the centre crosses sqrt(2) above and below.
    const NavBox tilted{{0, 0, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1}};
    const std::optional<YRange> slanted = VerticalExtent(tilted, 0, 0);
    ASSERT_TRUE(slanted);
    EXPECT_NEAR(slanted->min, -std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR(slanted->max, std::sqrt(2.f), 1e-5f);
}

}  // namespace
}  // namespace sk::nav
