// The movers' grid of solid bodies against a plain filter of every body: a query must meet each
// body whose bounds touch the area exactly once, as bodies come, move across columns, grow wide
// or far, and go.
#include "engine/physics/internal/solid_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/physics.h"

namespace sk::detail {
namespace {

class SolidGridTest : public ::testing::Test {
  protected:
    Engine engine;
    // Bodies need an owner; one collider serves them all, they are never in a world.
    BoxCollider* owner = engine.CreateObject("owner")->AddComponent<BoxCollider>();
    std::deque<Body> bodies;
    SolidGrid grid;
    std::mt19937 random{20261225};

    float Range(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }

    // Mostly small bodies in a 60-unit square; some wide, some very far, some not a number.
    geom::Aabb RandomBounds() {
        const int kind = std::uniform_int_distribution<int>(0, 19)(random);
        const Vector3 at{Range(-30, 30), Range(-2, 2), Range(-30, 30)};
        const float nan = std::numeric_limits<float>::quiet_NaN();
        switch (kind) {
            case 0:
                return {at - Vector3{25, 1, 25}, at + Vector3{25, 1, 25}};
            case 1:
                return {at * 1e9f, at * 1e9f + Vector3::one()};
            case 2:
                return {{nan, 0, 0}, {nan, 1, 1}};
            default: {
                const Vector3 half{Range(0.05f, 3), Range(0.05f, 1), Range(0.05f, 3)};
                return {at - half, at + half};
            }
        }
    }

    geom::Aabb RandomArea() {
        const Vector3 at{Range(-35, 35), Range(-2, 2), Range(-35, 35)};
        const float side = Range(0, 1) < 0.1f ? Range(40, 200) : Range(0.01f, 4);
        const Vector3 half{side, Range(0.1f, 2), Range(0.01f, 4)};
        return {at - half, at + half};
    }

    void ExpectQueriesMatchAFilter(int queries) {
        for (int q = 0; q < queries; ++q) {
            const geom::Aabb area = RandomArea();
            std::vector<const Body*> met;
            grid.Query(area, [&](Body& b) { met.push_back(&b); });
            std::vector<const Body*> expected;
            for (const Body& b : bodies) {
                if (b.place.placed && geom::Overlap(b.bounds, area)) {
                    expected.push_back(&b);
                }
            }
            std::sort(met.begin(), met.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(met, expected) << "query " << q;
        }
    }
};

TEST_F(SolidGridTest, QueriesMeetEveryTouchingBodyOnceAsBodiesComeMoveAndGo) {
    for (int i = 0; i < 400; ++i) {
        Body& b = bodies.emplace_back(*owner);
        b.bounds = RandomBounds();
        grid.Insert(b);
    }
    ExpectQueriesMatchAFilter(300);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        for (Body& b : bodies) {
            const int what = std::uniform_int_distribution<int>(0, 9)(random);
            if (!b.place.placed) {
                if (what < 5) {
                    b.bounds = RandomBounds();
                    grid.Insert(b);
                }
            } else if (what == 0) {
                grid.Remove(b);
            } else if (what < 3) {
                b.bounds = RandomBounds();
                grid.Update(b);
            } else {
                // A small step, as a walking mover takes: most stay in their columns.
                const Vector3 step{Range(-0.5f, 0.5f), 0, Range(-0.5f, 0.5f)};
                b.bounds = {b.bounds.min + step, b.bounds.max + step};
                grid.Update(b);
            }
        }
        ExpectQueriesMatchAFilter(300);
    }
}

}  // namespace
}  // namespace sk::detail
