// The closed-form capsule sweeps against Bullet's convex cast, which the character mover used
// before them. Bullet's cast stops once the shapes are within 1 mm: its hits come early by up
// to that gap, and a path that passes within it counts as a hit. Ours must land exactly on the
// touch, never before Bullet's stop, with the same normal; where Bullet alone reports a hit,
// the path must pass within its 1 mm.
#include "engine/physics/internal/capsule_sweep.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <variant>

namespace sk::geom {
namespace {

constexpr float kBulletStop = 1e-3f;  // Bullet's cast ends once the gap is this small
// Also the slack given wherever our distance is compared with Bullet's or with a known one.
constexpr float kExact = 2e-4f;       // our touch is this exact, world units

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}

// The height includes both caps: radius 0.5 and height 2 leave a segment of length 1. It must be
// at least twice the radius, or a would end up above b, and BulletSweep and Gap both count on b
// being the upper end.
Capsule Upright(Vector3 middle, float radius, float height) {
    const float half = height / 2 - radius;
    return {middle - Vector3::up() * half, middle + Vector3::up() * half, radius};
}

// The axes are the box's own right, up and forward as seen in the world, and half is measured
// along them, not along the world's axes.
Obb TurnedBox(Vector3 center, Vector3 half, float yawDegrees) {
    const Quaternion q = Quaternion::Euler(0, yawDegrees, 0);
    return {center, {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()}, half};
}

Capsule Shifted(Capsule c, Vector3 by) {
    c.a += by;
    c.b += by;
    return c;
}

Vector3 Middle(const Capsule& c) {
    return (c.a + c.b) * 0.5f;
}

using Obstacle = std::variant<Obb, Capsule>;

// Bullet's first touch of the capsule moving dir * reach, built the way the engine builds its
// bodies: boxes without margin, capsules by radius and segment length.
std::optional<SweepHit> BulletSweep(const Capsule& moving, Vector3 dir, float reach,
                                    const Obstacle& obstacle) {
    // Bullet's capsule stands along y and takes the length between the cap centres, not the full
    // height. With the identity rotations below, this holds for upright capsules only.
    const btCapsuleShape cast(moving.radius, moving.b.y - moving.a.y);
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();
    from.setOrigin(ToBt(Middle(moving)));
    to.setOrigin(ToBt(Middle(moving) + dir * reach));
    // Both shapes live outside the branches because the collision object keeps just a pointer to
    // the one chosen; their sizes here are replaced before use.
    btBoxShape box(btVector3(1, 1, 1));
    btCapsuleShape capsule(1, 1);
    btTransform place = btTransform::getIdentity();
    btCollisionShape* shape = nullptr;
    if (const Obb* b = std::get_if<Obb>(&obstacle)) {
        box = btBoxShape(ToBt(b->half));
        // With a margin, the cast would treat the box's edges and corners as rounded, and the edge
        // cases would no longer compare like with like.
        box.setMargin(0);
        const Vector3* ax = b->axis;
        // The matrix takes its elements row by row while the box's axes are its columns, so the x
        // parts of all three axes come first.
        place.setBasis(btMatrix3x3(ax[0].x, ax[1].x, ax[2].x, ax[0].y, ax[1].y, ax[2].y, ax[0].z,
                                   ax[1].z, ax[2].z));
        place.setOrigin(ToBt(b->center));
        shape = &box;
    } else {
        const Capsule& c = std::get<Capsule>(obstacle);
        capsule = btCapsuleShape(c.radius, c.b.y - c.a.y);
        place.setOrigin(ToBt(Middle(c)));
        shape = &capsule;
    }
    btCollisionObject object;
    object.setCollisionShape(shape);
    object.setWorldTransform(place);
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    // Casts against this one object directly, with no collision world to set up.
    btCollisionWorld::objectQuerySingle(&cast, from, to, &object, shape, place, result, 0);
    if (!result.hasHit()) {
        return std::nullopt;
    }
    const btVector3& n = result.m_hitNormalWorld;
    // Bullet reports a fraction of the path. Since dir has length 1, the path is reach long, and a
    // fraction of 1/3 on a reach of 3 is a distance of 1.
    return SweepHit{reach * result.m_closestHitFraction, {n.x(), n.y(), n.z()}};
}

std::optional<SweepHit> OurSweep(const Capsule& moving, Vector3 dir, float reach,
                                 const Obstacle& obstacle) {
    SweepHit hit;
    // The visit picks the box or the capsule overload of Sweep by what the obstacle holds. The hit
    // is passed on only when Sweep reports a touch.
    const bool touched = std::visit(
        [&](const auto& shape) { return Sweep(moving, dir, reach, shape, hit); }, obstacle);
    return touched ? std::optional(hit) : std::nullopt;
}

// The gap between two upright capsules: between their vertical segments, less the radii.
float Gap(const Capsule& a, const Capsule& b) {
    const float across = std::hypot(a.a.x - b.a.x, a.a.z - b.a.z);
    // The height between the two segments, zero where they overlap in y; then only the distance
    // across counts. Two movers side by side, 2 apart with radius 0.5 each, have a gap of 1.
    // Overlapping capsules give a negative gap.
    const float above = std::max({b.a.y - a.b.y, a.a.y - b.b.y, 0.f});
    return std::hypot(across, above) - a.radius - b.radius;
}

// Only the radius grows, which moves the whole surface outward by the same amount, caps included.
Capsule Grown(Capsule c, float by) {
    c.radius += by;
    return c;
}

bool Touches(const Capsule& moving, const Obstacle& obstacle) {
    if (const Obb* box = std::get_if<Obb>(&obstacle)) {
        return Touch(*box, moving);
    }
    return Gap(moving, std::get<Capsule>(obstacle)) <= kTouchSlop;
}

// Ours lands on the touch: clear of the obstacle just before it, touching just after. A
// slanting approach closes the gap slowly, so "before" steps further back.
void ExpectExactTouch(const Capsule& moving, Vector3 dir, const Obstacle& obstacle,
                      const SweepHit& hit) {
    // A step s along dir opens the gap by about s times the cosine between dir and the inward
    // normal, so dividing by it opens the gap by kExact. Head on that is 0.0002; the floor of 0.05
    // limits the step to 0.004 on grazing paths.
    const float back = kExact / std::max(-Dot(hit.normal, dir), 0.05f);
    // A sweep that starts at or in the obstacle has no clear place before its touch to look at.
    if (hit.distance > back) {
        EXPECT_FALSE(Touches(Shifted(moving, dir * (hit.distance - back)), obstacle));
    }
    EXPECT_TRUE(Touches(Shifted(moving, dir * (hit.distance + kExact)), obstacle));
    EXPECT_NEAR(hit.normal.magnitude(), 1, 1e-4f);
}

// Three outcomes pass: both miss, both hit alike, or Bullet alone hits on a near pass. A hit that
// only ours reports fails.
void ExpectAsBullet(const Capsule& moving, Vector3 dir, float reach, const Obstacle& obstacle) {
    const std::optional<SweepHit> theirs = BulletSweep(moving, dir, reach, obstacle);
    const std::optional<SweepHit> ours = OurSweep(moving, dir, reach, obstacle);
    if (theirs) {
        const Capsule atTheirs = Shifted(moving, dir * theirs->distance);
        // Where Bullet stops, a capsule larger by its 1 mm and our tolerance has to touch. This
        // holds Touches, which judges our own hits, against Bullet as well.
        EXPECT_TRUE(Touches(Grown(atTheirs, kBulletStop + kExact), obstacle));
    }
    if (!ours) {
        // Bullet alone reported a hit, so the path is walked in 2000 steps, 4 mm each for a reach
        // of 8, to show that it never truly touches. When both miss, the loop does not run.
        for (int i = 0; theirs && i <= 2000; ++i) {
            ASSERT_FALSE(Touches(Shifted(moving, dir * (reach * i / 2000)), obstacle))
                << "a true touch missed, at " << reach * i / 2000;
        }
        return;
    }
    ASSERT_TRUE(theirs);
    // Bounds ours from below only, as Bullet stops early. That ours is not late follows from
    // ExpectExactTouch, which wants the capsule clear just before the hit.
    EXPECT_GE(ours->distance, theirs->distance - kExact);
    // Allows about 2.6 degrees between the normals.
    EXPECT_GT(Dot(ours->normal, theirs->normal), 0.999f)
        << "ours " << ours->normal.x << " " << ours->normal.y << " " << ours->normal.z
        << ", Bullet's " << theirs->normal.x << " " << theirs->normal.y << " " << theirs->normal.z;
    ExpectExactTouch(moving, dir, obstacle, *ours);
}

struct SweepCase {
    const char* name;
    Capsule moving;
    Vector3 dir;  // normalised by the test
    float reach;
    Obstacle obstacle;
    // A case without a distance need not be a miss: it is still compared with Bullet, only no
    // exact figure is checked.
    std::optional<float> distance;  // the exact touch, where it is plain; none for a miss
};

// With its middle at y = 1 it stands exactly on y = 0.
Capsule Mover(Vector3 middle) {
    return Upright(middle, 0.5f, 2);
}

// Spans x from -0.5 to 0.5, y from 0 to 2 and z from -1 to 1. A mover starting at x = -2 has its
// side at -1.5, hence the distance of 1 for the face met head on.
const Obb kUnitBlock = TurnedBox({0, 1, 0}, {0.5f, 1, 1}, 0);
const Obb kFloor = TurnedBox({0, -0.5f, 0}, {20, 0.5f, 20}, 0);
// Its top is at 0.2, below the centre of the mover's lower cap at about 0.5, so the round of the
// cap meets the step's edge and not the straight side.
const Obb kStep = TurnedBox({0, 0.1f, 0}, {0.5f, 0.1f, 2}, 0);

// The distances follow from the shapes. The box turned 45 degrees has its edge 0.707 from its
// middle, giving 3 - 0.5 - 0.707 = 1.793. The capsule 0.6 off the middle touches when the axes are
// 1 apart, 0.8 of it along x, giving 2 - 0.8 = 1.2. Movers that start touching or inside, and
// press on, must report 0.
const SweepCase kCases[] = {
    {"a face head on", Mover({-2, 1, 0}), {1, 0, 0}, 3, kUnitBlock, 1.0f},
    {"a face out of reach", Mover({-2, 1, 0}), {1, 0, 0}, 0.9f, kUnitBlock, std::nullopt},
    {"passing beside a face", Mover({-2, 1, 1.6f}), {1, 0, 0}, 3, kUnitBlock, std::nullopt},
    {"a face at a slant", Mover({-2, 1, 0}), {1, 0, 0.5f}, 3, kUnitBlock, std::nullopt},
    {"a box turned 30 degrees",
     Mover({-2.5f, 1, 0.3f}),
     {1, 0, 0},
     3,
     TurnedBox({0, 1, 0}, {0.5f, 1, 1}, 30),
     std::nullopt},
    {"the vertical edge of a box turned 45 degrees",
     Mover({-3, 1, 0}),
     {1, 0, 0},
     3,
     TurnedBox({0, 1, 0}, {0.5f, 1, 0.5f}, 45),
     3 - 0.5f - std::sqrt(0.5f)},
    {"an edge met off its middle",
     Mover({-3, 1, 0.2f}),
     {1, 0, 0},
     3,
     TurnedBox({0, 1, 0}, {0.5f, 1, 0.5f}, 45),
     std::nullopt},
    {"the floor from above", Mover({0, 3, 0}), {0, -1, 0}, 3, kFloor, 2.0f},
    {"the floor at a shallow slant", Mover({0, 1.3f, 0}), {1, -0.2f, 0}, 3, kFloor, std::nullopt},
    {"the top edge from above, beside the box",
     Mover({0.8f, 3.5f, 0}),
     {0, -1, 0},
     3,
     kUnitBlock,
     std::nullopt},
    {"a top corner from above, on the diagonal",
     Mover({0.8f, 3.5f, 1.3f}),
     {0, -1, 0},
     3,
     kUnitBlock,
     std::nullopt},
    {"a top corner diagonally",
     Mover({-1.5f, 3.5f, -1.8f}),
     {1, -1, 1},
     4,
     kUnitBlock,
     std::nullopt},
    {"a low step, met by the lower cap",
     Mover({-1.5f, 1.01f, 0}),
     {1, 0, 0},
     2,
     kStep,
     std::nullopt},
    {"already touching a face, pressing on", Mover({-1, 1, 0}), {1, 0, 0}, 1, kUnitBlock, 0.f},
    {"5 cm into a face, pressing on", Mover({-0.95f, 1, 0}), {1, 0, 0}, 1, kUnitBlock, 0.f},
    {"over a vertical edge, pressing on", Mover({-0.8f, 1, -1.2f}), {1, 0, 1}, 1, kUnitBlock, 0.f},
    {"its middle inside a box, pushed deeper", Mover({0.3f, 1, 0}), {-1, 0, 0}, 1, kUnitBlock, 0.f},
    {"5 cm into a top face, moving along it",
     Mover({0, 2.95f, 0}),
     {1, -0.1f, 0},
     1,
     kUnitBlock,
     0.f},
    {"another capsule head on", Mover({-2, 1, 0}), {1, 0, 0}, 3, Mover({0, 1, 0}), 1.0f},
    {"another capsule off its middle",
     Mover({-2, 1, 0.6f}),
     {1, 0, 0},
     3,
     Mover({0, 1, 0}),
     2 - std::sqrt(1 - 0.36f)},
    {"another capsule missed", Mover({-2, 1, 1.1f}), {1, 0, 0}, 3, Mover({0, 1, 0}), std::nullopt},
    {"another capsule from above",
     Mover({0.3f, 4, 0}),
     {0, -1, 0},
     3,
     Mover({0, 1, 0}),
     std::nullopt},
    {"a thinner, shorter capsule diagonally",
     Mover({-2, 2.5f, -1}),
     {2, -1, 1},
     4,
     Upright({0, 0.6f, 0}, 0.3f, 1.2f),
     std::nullopt},
    {"another capsule already touched", Mover({-1, 1, 0}), {1, 0, 0.2f}, 1, Mover({0, 1, 0}), 0.f},
    {"5 cm into another capsule", Mover({-0.95f, 1, 0}), {1, 0, 0.2f}, 1, Mover({0, 1, 0}), 0.f},
};

TEST(CapsuleSweep, MatchesBulletsCastOnATableOfCases) {
    for (const SweepCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Normalised so that reach and distance are in world units; a slanted direction as written
        // in the table is longer than 1.
        const Vector3 dir = c.dir.normalized();
        ExpectAsBullet(c.moving, dir, c.reach, c.obstacle);
        const std::optional<SweepHit> ours = OurSweep(c.moving, dir, c.reach, c.obstacle);
        if (c.distance) {
            ASSERT_TRUE(ours);
            EXPECT_NEAR(ours->distance, *c.distance, kExact);
        }
    }
}

// Random upright boxes and capsules, and movers sent roughly toward them from all around.
TEST(CapsuleSweep, MatchesBulletsCastOnRandomApproaches) {
    // A fixed seed repeats the same rounds on each run of a build, so the index in the trace is
    // enough to find a failing one again.
    std::mt19937 engine(20261225);
    auto range = [&engine](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(engine);
    };
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        Obstacle obstacle;
        if (i % 2 == 0) {
            obstacle =
                TurnedBox({0, range(-1, 1), 0},
                          {range(0.05f, 2), range(0.05f, 1.5f), range(0.05f, 2)}, range(0, 360));
        } else {
            const float radius = range(0.1f, 0.8f);
            // The height starts at twice the radius, where the capsule is just a sphere, as
            // Upright requires.
            obstacle = Upright({0, range(-1, 1), 0}, radius, range(2 * radius, 3));
        }
        const float radius = range(0.1f, 0.8f);
        const Vector3 from{range(-4, 4), range(-3, 3), range(-4, 4)};
        const Capsule moving = Upright(from, radius, range(2 * radius, 3));
        const Vector3 aim{range(-1.5f, 1.5f), range(-1.5f, 1.5f), range(-1.5f, 1.5f)};
        const Vector3 dir = (aim - from).normalized();
        // Starts already in touch are left to the table. The direction is zero when the aim falls
        // on the start, and then there is no path to sweep.
        if (Touches(moving, obstacle) || dir == Vector3::zero()) {
            continue;
        }
        ExpectAsBullet(moving, dir, 8, obstacle);
        hits += OurSweep(moving, dir, 8, obstacle) ? 1 : 0;
    }
    // Guards the test itself: if nearly all the paths missed, the comparison would pass while
    // checking little.
    EXPECT_GT(hits, 200);
}

TEST(CapsuleSweep, OnlyBoxesStandingUprightAreSweptInClosedForm) {
    // Turning about the vertical, by whatever angle, leaves a box upright.
    EXPECT_TRUE(IsUpright(TurnedBox({}, Vector3::one(), 137)));
    Obb tilted = kUnitBlock;
    // One degree of tilt has to be enough to rule a box out; the 20 degrees of turn beside it
    // would not matter alone.
    const Quaternion q = Quaternion::Euler(1, 20, 0);
    tilted.axis[0] = q * Vector3::right();
    tilted.axis[1] = q * Vector3::up();
    tilted.axis[2] = q * Vector3::forward();
    EXPECT_FALSE(IsUpright(tilted));
}

}  // namespace
}  // namespace sk::geom
