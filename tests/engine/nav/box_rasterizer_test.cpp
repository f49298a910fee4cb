/*
 * Compares two ways of turning boxes into a Recast heightfield: the engine's RasterizeBoxes, and a
 * reference that sends all triangles through Recast and then fills the volumes. For each of
 * several grids ExpectSameField makes two equal empty fields, fills one each way and compares them
 * column by column. The boxes come from fixed arena layouts and from seeded random ones.
 */
#include "engine/nav/internal/box_rasterizer.h"

#include <Recast.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/internal/box_geometry.h"
#include "engine/nav/internal/recast_ptr.h"
#include "tests/engine/nav/nav_test_boxes.h"

namespace sk::nav {
namespace {

// The sizes are in world units but walkableClimb counts cells of height: {0.3, 0.2, 2} climbs 2 *
// 0.2 = 0.4 units.
struct Grid {
    float cellSize, cellHeight;
    int walkableClimb;
};

// An rcSpan without its next pointer, so that columns of two different fields compare by value.
struct Span {
    unsigned smin, smax, area;
    bool operator==(const Span&) const = default;
};

RecastPtr<rcHeightfield> EmptyField(rcContext& context, const std::vector<NavBox>& boxes,
                                    const Grid& grid) {
    // Inverted bounds let the first corner replace them. The boxes must not be empty, or the
    // bounds stay infinite and no grid size follows.
    float bmin[3] = {INFINITY, INFINITY, INFINITY}, bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const NavBox& box : boxes) {
        for (const Vector3& c : BoxCorners(box)) {
            const float p[3] = {c.x, c.y, c.z};
            rcVmin(bmin, p);
            rcVmax(bmax, p);
        }
    }
    int width = 0, depth = 0;
    // Rounds to whole cells: the 13 x 19 arena at cell size 0.5 becomes 26 x 38.
    rcCalcGridSize(bmin, bmax, grid.cellSize, &width, &depth);
    RecastPtr<rcHeightfield> field(rcAllocHeightfield());
    // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function returning void.
    EXPECT_TRUE(rcCreateHeightfield(&context, *field, width, depth, bmin, bmax, grid.cellSize,
                                    grid.cellHeight));
    return field;
}

// Every face of every box through Recast's own rasterizer, then the volume fills.
void RasterizeEveryFace(rcContext& context, rcHeightfield& field, const std::vector<NavBox>& boxes,
                        int walkableClimb) {
    std::vector<float> verts;
    std::vector<int> tris;
    // Each call appends 8 vertices and 12 triangles, with indices counted from the vertices
    // already there, so one pair of buffers serves all the boxes.
    for (const NavBox& box : boxes) {
        AppendBoxTriangles(box, verts, tris);
    }
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = static_cast<int>(tris.size() / 3);
    // rcMarkWalkableTriangles writes only the triangles within the slope limit and leaves the rest
    // alone, so the areas have to start as null.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, 45.f, verts.data(), vertCount, tris.data(), triCount,
                            areas.data());
    ASSERT_TRUE(rcRasterizeTriangles(&context, verts.data(), vertCount, tris.data(), areas.data(),
                                     triCount, field, walkableClimb));
    // Triangles mark only the surface of a box; its inside stays open until this fill.
    for (const NavBox& box : boxes) {
        ASSERT_TRUE(FillBoxVolume(context, field, box, walkableClimb));
    }
}

std::vector<std::vector<Span>> Columns(const rcHeightfield& field) {
    std::vector<std::vector<Span>> columns(static_cast<size_t>(field.width * field.height));
    for (size_t i = 0; i < columns.size(); ++i) {
        // Recast keeps a cell's spans linked from the lowest up, so equal columns list them in the
        // same order. A cell with no spans gives an empty column.
        for (const rcSpan* s = field.spans[i]; s; s = s->next) {
            columns[i].push_back({s->smin, s->smax, s->area});
        }
    }
    return columns;
}

// Leaving out the faces that look down must not change a single span, whatever the grid.
void ExpectSameField(const std::vector<NavBox>& boxes, const std::string& what) {
    // The grids differ in climb as well as in cell size, since the climb decides which area wins
    // when spans merge.
    for (const Grid& grid :
         {Grid{0.3f, 0.2f, 2}, Grid{0.25f, 0.1f, 0}, Grid{0.5f, 0.3f, 1}, Grid{0.17f, 0.13f, 7}}) {
        rcContext context(false);
        RecastPtr<rcHeightfield> fast = EmptyField(context, boxes, grid);
        // Same boxes and grid as the first field, so index i means the same cell in both.
        RecastPtr<rcHeightfield> full = EmptyField(context, boxes, grid);
        ASSERT_TRUE(RasterizeBoxes(context, *fast, boxes, 45.f, grid.walkableClimb));
        RasterizeEveryFace(context, *full, boxes, grid.walkableClimb);
        const auto fastColumns = Columns(*fast), fullColumns = Columns(*full);
        // Counting the differing columns gives one failure per grid instead of one per cell.
        int differing = 0;
        for (size_t i = 0; i < fullColumns.size(); ++i) {
            differing += fastColumns[i] == fullColumns[i] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << what << ", cell size " << grid.cellSize;
    }
}

// A wall of the arenas: a unit box placed with a scale.
NavBox Scaled(Vector3 position, Vector3 scale, float yaw = 0) {
    // NavBox holds half extents: the ground's scale {13, 1, 19} becomes {6.5, 0.5, 9.5}, and its
    // centre at y -0.5 puts its top at 0.
    return {position, Quaternion::Euler(0, yaw, 0), scale * 0.5f};
}

TEST(BoxRasterizer, ArenaLayoutsGiveTheHeightfieldOfEveryFace) {
    const NavBox ground = Scaled({0, -0.5f, 0}, {13, 1, 19});
    // The walls stand on the ground's top and end flush with its edge: 9.25 + 0.25 = 9.5.
    const std::vector<NavBox> rim = {ground, Scaled({0, 0.6f, 9.25f}, {13, 1.2f, 0.5f}),
                                     Scaled({0, 0.6f, -9.25f}, {13, 1.2f, 0.5f}),
                                     Scaled({6.25f, 0.6f, 0}, {0.5f, 1.2f, 18}),
                                     Scaled({-6.25f, 0.6f, 0}, {0.5f, 1.2f, 18})};
    struct Case {
        const char* name;
        std::vector<NavBox> inside;
    };
    const std::vector<Case> cases = {
        {"a wall across and two crates",
         {Scaled({0, 1, 0}, {4, 2, 1}), Scaled({-4.5f, 0.6f, 2.5f}, {1.2f, 1.2f, 1.2f}),
          Scaled({4.5f, 0.6f, -2.5f}, {1.2f, 1.2f, 1.2f})}},
        {"a turned pillar and corners",
         {Scaled({0, 0.7f, 0}, {1.6f, 1.4f, 1.6f}, 45), Scaled({3.5f, 0.6f, 5}, {3, 1.2f, 0.5f}),
          Scaled({-4.75f, 0.6f, -3.75f}, {0.5f, 1.2f, 2})}},
        {"a low step, a box on a box and a floating slab",
         {Scaled({2, 0.15f, 2}, {2, 0.3f, 2}), Scaled({2, 0.6f, 2}, {1, 0.6f, 1}),
          Scaled({-2, 1.5f, -2}, {3, 0.2f, 3}), Scaled({-2, 0.3f, 4}, {1, 0.6f, 1}, 30)}},
        {"an upside-down box and a tilted one",
         {{{1, 0.5f, -3}, Quaternion::Euler(180, 20, 0), {0.6f, 0.5f, 0.9f}},
          {{-3, 0.5f, 3}, Quaternion::Euler(15, 0, 25), {0.8f, 0.5f, 0.8f}}}},
    };
    for (const Case& c : cases) {
        std::vector<NavBox> boxes = rim;
        boxes.insert(boxes.end(), c.inside.begin(), c.inside.end());
        ExpectSameField(boxes, c.name);
    }
}

TEST(BoxRasterizer, RandomLayoutsGiveTheHeightfieldOfEveryFace) {
    // The fixed seed repeats the same layouts on each run, so a failing layout number can be
    // looked up again.
    std::mt19937 rng(20261225);
    auto uniform = [&rng](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    for (int layout = 0; layout < 40; ++layout) {
        std::vector<NavBox> boxes = {navtest::Floor(uniform(4, 12), uniform(-1, 1))};
        for (int i = 0; i < 12; ++i) {
            // Yaws of whole right angles and heights on the cell grid meet Recast's cell edges
            // exactly; the others fall anywhere.
            const bool snapped = i % 2 == 0;
            // Snapped boxes have an even i, so i % 4 is 0 or 2 and the yaw 0 or 180.
            const float yaw = snapped ? 90.f * static_cast<float>(i % 4) : uniform(0, 360);
            // Braces evaluate left to right, which fixes the order of the random draws;
            // parentheses would leave it to the compiler.
            const Vector3 half{uniform(0.2f, 3), snapped ? 0.6f : uniform(0.05f, 2),
                               uniform(0.2f, 3)};
            const Vector3 foot{uniform(-8, 8), snapped ? 0.f : uniform(-0.5f, 1.5f),
                               uniform(-8, 8)};
            boxes.push_back(navtest::Block(foot, half, yaw));
        }
        ExpectSameField(boxes, "random layout " + std::to_string(layout));
    }
}

}  // namespace
}  // namespace sk::nav
