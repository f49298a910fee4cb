/*
 * Pins down the numeric behaviour of the vector, angle, quaternion and SmoothDamp functions,
 * mostly through tables of inputs and expected results, with a few sweeps that check general
 * properties. Vector equality is itself tolerant, which the first test establishes and later
 * EXPECT_EQ calls on vectors rely on; ExpectNear is used where a test sets its own tolerance. The
 * Euler tests fix the rotation order and signs that later quaternion tests use to state their
 * expectations. SmoothDamp carries its velocity between calls through a reference, so those tests
 * keep one velocity variable per simulated motion.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace sk {
namespace {

// Passed to SmoothDamp as the maximum speed when a test wants no limit.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares each component separately, so the tolerance bounds each axis and not the distance. A
// tolerance of 0 demands exact values.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Distance on the circle, so 359.9999 and 0 count as close.
float CircularGap(float a, float b) {
    // The remainder drops whole turns and the minimum takes the shorter way round: 350 and 10
    // differ by 340, so the gap is 360 - 340 = 20.
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// The range is half open: a reading of exactly 360 fails and must come out as 0. NaN fails as
// well, since both comparisons are false for it.
void ExpectInDegreeRange(Vector3 e) {
    for (float angle : {e.x, e.y, e.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
}

// Equality goes by squared distance, with a limit somewhere between 8.1e-11 and 4e-10, which means
// vectors about 1e-5 apart still count as equal.
TEST(VectorTest, EqualityAndNormalisationHaveSmallThresholds) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f));  // squared distance 8.1e-11
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f));   // 4e-10
    EXPECT_EQ(Vector2(1, 2), Vector2(1.000009f, 2));
    EXPECT_NE(Vector2(1, 2), Vector2(1.00002f, 2));

    struct Case {
        Vector3 v, expected;
    };
    // A vector that is too short normalises to zero instead of dividing by a tiny length. Length
    // 2e-5 still gives a unit vector, while 1e-5 does not; {0, 5e-6, 5e-6} has length of about
    // 7.1e-6 and also gives zero.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, -7}, {0, 0, -1}},       {{2e-5f, 0, 0}, {1, 0, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}},   {{0, 5e-6f, 5e-6f}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 n = c.v.normalized();
        EXPECT_FLOAT_EQ(n.x, c.expected.x);
        EXPECT_FLOAT_EQ(n.y, c.expected.y);
        EXPECT_FLOAT_EQ(n.z, c.expected.z);
    }
}

TEST(VectorTest, AngleInDegreesAndZeroForDegenerateVectors) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // The 1e-3 slope is a hard case: its cosine is about 1 - 5e-7, only some eight float steps
    // below 1, so an arc cosine of a float could miss the 1e-4 tolerance. The last two rows show
    // that the product of the lengths decides what is degenerate, not the length of one vector.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{1, 0, 0}, {-1, 0, 0}, 180},
        {{2, 0, 0}, {5, 0, 0}, 0},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f},  // small angles stay precise
        {{0, 0, 0}, {0, 1, 0}, 0},
        {{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0},  // |a||b| = 1e-16, below 1e-15
        {{1e-8f, 0, 0}, {0, 1, 0}, 90},     // |a||b| = 1e-8: still has an angle
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Angle(c.from, c.to), c.degrees, 1e-4f) << c.from.x << "," << c.to.y;
    }
}

TEST(VectorTest, MoveTowardsStopsOnTarget) {
    ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}, 1e-6f);
    // The target is 5 away and the step is 10, so the result must be the target itself, with no
    // rounding. In the next check a negative step moves away from the target.
    ExpectNear(MoveTowards({0, 0, 0}, {3, 4, 0}, 10), {3, 4, 0}, 0);
    ExpectNear(MoveTowards({0, 0, 0}, {0, 0, 2}, -1), {0, 0, -1}, 1e-6f);
}

TEST(ScalarTest, WrappingHelpers) {
    struct Case {
        float current, target, delta;
    };
    // The result is the shortest signed turn. From 350 to 10 the plain difference is -340, and
    // adding 360 gives 20. A half turn comes out as +180, and 190 becomes -170.
    const Case deltas[] = {{350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                           {0, 190, -170}, {720, 30, 30},  {-30, 30, 60}};
    for (const Case& c : deltas) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.current, c.target), c.delta) << c.current << "->" << c.target;
    }
    EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
    // Wraps upward into the range, unlike fmod, which would keep the sign and give -10.
    EXPECT_FLOAT_EQ(Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(Repeat(360, 360), 0);
    EXPECT_LT(Repeat(-1e-6f, 360), 360.0f);  // -1e-6 + 360 rounds to 360 in float
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    // The fraction is clamped to 1; without that the result would be 2 + 2 * 1.5 = 5.
    EXPECT_FLOAT_EQ(LerpFloat(2, 4, 1.5f), 4);
}

// Quarter turns carry one axis onto another, so a wrong sign or order lands on a different axis
// rather than slightly off. The tolerant vector equality absorbs the rounding of sines and
// cosines.
TEST(EulerTest, AppliesZThenXThenYWithLeftHandedSigns) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        // Positive angles: y turns forward to the right, x pitches it down, z rolls right to up.
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // Order: x before y sends forward down and y leaves it there (y first would give right).
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // Order: z before x sends right up and x then tips it forward (x first would give up).
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
        // All three: z rolls right to up, x tips it to forward, y turns that to right; up goes
        // to left, stays, then turns to forward.
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{90, 90, 90}, Vector3::up(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        const Vector3 actual = Quaternion::Euler(c.euler) * c.input;
        EXPECT_EQ(actual, c.expected)
            << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z << " gave " << actual.x
            << "," << actual.y << "," << actual.z;
    }
}

TEST(EulerTest, ReadsBackNormalisedToZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Each angle is wrapped into the range: -30, 400 and -90 read as 330, 40 and 270. For x = -100
    // the equal rotation has x = -80, read as 280, with 180 added to y and z. At x = 90 the
    // reading for y is y - z, so 30 - 20 = 10; at x = -90 it is y + z, so 30 + 20 = 50.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-30, 400, -90}, {330, 40, 270}},
        {{360, -360, 720}, {0, 0, 0}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}},
        {{100, 0, 0}, {80, 180, 180}},  // x past 90 reads back as the equal rotation with x < 90
        {{-100, 45, 10}, {280, 225, 190}},
        // At x = +-90 y and z turn about the same axis: the reading puts it all into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectInDegreeRange(e);
        const auto where = testing::Message() << "in " << c.in.x << "," << c.in.y << "," << c.in.z
                                              << " out " << e.x << "," << e.y << "," << e.z;
        // Measured on the circle because an angle that should be 0 may read as just under 360. The
        // last check compares the rotations themselves, which small errors in single angles could
        // otherwise hide.
        EXPECT_LT(CircularGap(e.x, c.out.x), 2e-3f) << where;
        EXPECT_LT(CircularGap(e.y, c.out.y), 2e-3f) << where;
        EXPECT_LT(CircularGap(e.z, c.out.z), 2e-3f) << where;
        EXPECT_EQ(Quaternion::Euler(e), Quaternion::Euler(c.in)) << where;
    }
}

// Compares rotations and not angles, since many inputs read back as a different but equal triple.
// The x step of 22.5 is exact in float and lands on -90 and 90, where y and z share an axis.
TEST(EulerTest, ReadingRebuildsTheSameRotationEverywhere) {
    for (float x = -180; x <= 180; x += 22.5f) {
        for (float y = -180; y <= 180; y += 30) {
            for (float z = -180; z <= 180; z += 30) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                ExpectInDegreeRange(e);
                EXPECT_EQ(Quaternion::Euler(e), q) << x << "," << y << "," << z;
            }
        }
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward, up, expectedForward, expectedUp;
    };
    // The up vector loses its part along forward and is then scaled to length 1: (0, 3, 3) with
    // forward +z leaves (0, 3, 0), giving (0, 1, 0). A zero up vector is handled like one parallel
    // to forward, by the shortest arc.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 5}, {0, 3, 3}, {0, 0, 1}, {0, 1, 0}},  // lengths ignored, up made perpendicular
        {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}},
        {{1, 1, 0}, {0, 1, 0}, {0.70710677f, 0.70710677f, 0}, {-0.70710677f, 0.70710677f, 0}},
        // Forward along up: no up to keep, so +z turns onto forward by the shortest arc.
        {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}},
        {{0, -1, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}},
        {{0, 0, -1}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}},  // half-turn goes about y
        {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const auto where = testing::Message()
                           << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z
                           << " up " << c.up.x << "," << c.up.y << "," << c.up.z;
        EXPECT_EQ(q * Vector3::forward(), c.expectedForward) << where;
        EXPECT_EQ(q * Vector3::up(), c.expectedUp) << where;
        // The rotated axes are compared with some tolerance, so the unit length of the quaternion
        // gets its own, tighter check.
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f) << where;
    }
    // A zero forward gives no direction to look in and yields the identity. With up left out,
    // looking along +x equals a yaw of 90.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, SlerpClampsAndTakesTheShorterArc) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    // Negating all four components gives the same rotation, but a plain blend towards it would go
    // the long way round.
    const Quaternion negatedYaw90(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w);
    struct Case {
        Quaternion a, b;
        float t;
        Vector3 expectedEuler;
    };
    // Fractions outside 0 to 1 are clamped, so -1 gives the start and 2 the end. From 350 to 10
    // the short way is 20 degrees through 0: a quarter of it is 350 + 5 = 355.
    const Case cases[] = {
        {Quaternion::identity(), yaw90, 0.5f, {0, 45, 0}},
        {Quaternion::identity(), yaw90, -1, {0, 0, 0}},
        {Quaternion::identity(), yaw90, 2, {0, 90, 0}},
        {Quaternion::identity(), negatedYaw90, 0.5f, {0, 45, 0}},  // the long way reads 225
        {Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f, {0, 0, 0}},
        {Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.25f, {0, 355, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Slerp(c.a, c.b, c.t);
        EXPECT_EQ(q, Quaternion::Euler(c.expectedEuler))
            << "t " << c.t << " euler y " << q.eulerAngles().y;
    }
}

TEST(QuaternionTest, AngleRotateTowardsAndInverse) {
    const Quaternion a = Quaternion::Euler(0, 30, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 70, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion(-b.x, -b.y, -b.z, -b.w)), 0, 1e-4f);
    // The cosine of half this angle is about 1 - 4e-9, which rounds to 1 in float. An arc cosine
    // of it would return 0 and miss the expected 0.01.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 30.01f, 0)), 0.01f, 1e-4f);
    // Limits the turn to 20 of the 70 degrees, giving 30 + 20 = 50; a limit beyond the full angle
    // stops at b. The AngleAxis check has an axis of length 2, so the axis length must not affect
    // the turn.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 20), Quaternion::Euler(0, 50, 0));
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 500), b);
    EXPECT_EQ(Quaternion::AngleAxis(90, {0, 2, 0}), Quaternion::Euler(0, 90, 0));
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    ExpectNear(q.inverse() * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f);
}

// Relative to the centre the ends are (-2, 1, 0) and (2, 1, 0), both of length sqrt(5). Their dot
// product is -3, so the cosine is -3 / 5 and the angle 126.87. Halfway the arm points straight up,
// at height -1 + 2.236 = 1.24.
TEST(VectorSlerpTest, ArcThroughTheWorkedExample) {
    const Vector3 centre(2, -1, 0);
    const Vector3 a = Vector3(0, 0, 0) - centre;
    const Vector3 b = Vector3(4, 0, 0) - centre;
    EXPECT_NEAR(Angle(a, b), 126.87f, 0.01f);
    struct Case {
        float t;
        Vector3 expected;
    };
    const Case cases[] = {
        {0, {0, 0, 0}},        {0.25f, {0.82f, 0.90f, 0}},
        {0.5f, {2, 1.24f, 0}}, {0.75f, {3.18f, 0.90f, 0}},
        {1, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const Vector3 p = centre + Slerp(a, b, c.t);
        ExpectNear(p, c.expected, 0.01f);
        EXPECT_NEAR(Distance(p, centre), std::sqrt(5.0f), 1e-5f);  // equal lengths: a circle
    }
}

// Checks three properties instead of fixed points: the length changes linearly, the angle is split
// by t, and the result stays in the plane of a and b. From (1, 0, 0) to (0, 0, 3) at t = 0.5 that
// means length 2 at 45 degrees from both ends.
TEST(VectorSlerpTest, TurnsInThePlaneByTheFractionOfTheAngle) {
    struct Case {
        Vector3 a, b;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 3}},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {{0, 0.1f, 0}, {5, -5, 2}},
        {{1, 0, 0}, {-1, 0.001f, 0}},  // nearly opposite still follows b's side
    };
    for (const Case& c : cases) {
        const Vector3 normal = Cross(c.a, c.b).normalized();
        const float angle = Angle(c.a, c.b);
        for (float t : {0.1f, 0.3f, 0.5f, 0.9f}) {
            SCOPED_TRACE(testing::Message() << "a.x " << c.a.x << " b.x " << c.b.x << " t " << t);
            const Vector3 s = Slerp(c.a, c.b, t);
            const float length = c.a.magnitude() + (c.b.magnitude() - c.a.magnitude()) * t;
            EXPECT_NEAR(s.magnitude(), length, 1e-5f * length);
            EXPECT_NEAR(Angle(c.a, s), angle * t, 1e-3f);
            EXPECT_NEAR(Angle(s, c.b), angle * (1 - t), 1e-3f);
            EXPECT_NEAR(Dot(s, normal), 0, 1e-5f);
        }
    }
}

TEST(VectorSlerpTest, EdgeCases) {
    struct Case {
        const char* name;
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // Zero vectors have no direction to turn through, so they are blended in a straight line.
    // Opposite vectors fit infinitely many planes, so a fixed choice is needed: the turn passes
    // through up, or through forward when the vectors are vertical themselves.
    const Case cases[] = {
        {"t below 0 clamps", {1, 0, 0}, {0, 2, 0}, -1, {1, 0, 0}},
        {"t above 1 clamps", {1, 0, 0}, {0, 2, 0}, 3, {0, 2, 0}},
        {"equal vectors stay put", {0, 1, 0}, {0, 1, 0}, 0.4f, {0, 1, 0}},
        {"same direction scales", {1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
        {"zero start lerps", {0, 0, 0}, {0, 2, 0}, 0.25f, {0, 0.5f, 0}},
        {"zero end lerps", {4, 0, 0}, {0, 0, 0}, 0.25f, {3, 0, 0}},
        {"opposite turns over the top", {1, 0, 0}, {-1, 0, 0}, 0.5f, {0, 1, 0}},
        {"opposite tilted still upward", {0, 0, 2}, {0, 0, -2}, 0.5f, {0, 2, 0}},
        {"opposite vertical turns via forward", {0, 1, 0}, {0, -1, 0}, 0.5f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Slerp(c.a, c.b, c.t), c.expected, 1e-5f);
    }
}

TEST(SmoothDampTest, FollowsTheSpringAndKeepsVelocity) {
    // Reference steps of the spring from 0 toward 10, smoothTime 1, dt 0.1, worked out by hand.
    struct Step {
        float position, velocity;
    };
    // The velocity is that at the end of the step, not the average over it: the first step covers
    // 0.172634 in 0.1 s, about 1.73 per second, but leaves a speed of 3.28. The vector version
    // moves along z only, so z must match the scalar run and x and y stay 0.
    const Step expected[] = {
        {0.172634f, 3.275789f}, {0.610558f, 5.365396f}, {1.212049f, 6.590963f}};
    float position = 0;
    float velocity = 0;
    Vector3 position3 = {0, 0, 0};
    Vector3 velocity3 = {0, 0, 0};
    for (const Step& step : expected) {
        position = SmoothDamp(position, 10, velocity, 1, kInf, 0.1f);
        EXPECT_NEAR(position, step.position, 1e-5f);
        EXPECT_NEAR(velocity, step.velocity, 1e-4f);
        position3 = SmoothDamp(position3, {0, 0, 10}, velocity3, 1, kInf, 0.1f);
        ExpectNear(position3, {0, 0, step.position}, 1e-5f);
        ExpectNear(velocity3, {0, 0, step.velocity}, 1e-4f);
    }
}

TEST(SmoothDampTest, StopsOnTargetInsteadOfPassingIt) {
    // A strong velocity toward a near target would carry the spring past it.
    float velocity = 100;
    EXPECT_EQ(SmoothDamp(0, 1, velocity, 1, kInf, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = -100;
    EXPECT_EQ(SmoothDamp(0, -1, velocity, 1, kInf, 0.1f), -1.0f);
    EXPECT_EQ(velocity, 0.0f);

    Vector3 velocity3(100, 0, 0);
    const Vector3 arrived = SmoothDamp({0, 0, 0}, {1, 0, 0}, velocity3, 1, kInf, 0.1f);
    EXPECT_EQ(arrived.x, 1.0f);
    EXPECT_EQ(velocity3, Vector3::zero());

    // Sideways speed does not pass the target: the check is along the way to it.
    velocity3 = {0, 100, 0};
    const Vector3 sideways = SmoothDamp({0, 0, 0}, {1, 0, 0}, velocity3, 1, kInf, 0.1f);
    EXPECT_GT(sideways.y, 1.0f);
    EXPECT_GT(velocity3.y, 0.0f);
}

TEST(SmoothDampTest, ConvergesWithoutOvershoot) {
    struct Case {
        float smoothTime, dt;
    };
    // The last pair has a time step ten times the smooth time, where a simple integration would be
    // likely to overshoot. Each pair runs for about 10 s of simulated time.
    for (const Case c : {Case{0.3f, 1 / 60.0f}, Case{0.1f, 0.1f}, Case{0.05f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "smoothTime " << c.smoothTime << " dt " << c.dt);
        float position = 0;
        float velocity = 0;
        Vector3 position3 = {0, 0, 0};
        Vector3 velocity3 = {0, 0, 0};
        const Vector3 target3(3, -4, 0);
        for (int i = 0; i < static_cast<int>(10 / c.dt); ++i) {
            const float next = SmoothDamp(position, 10, velocity, c.smoothTime, kInf, c.dt);
            ASSERT_GE(next, position);
            ASSERT_LE(next, 10.0f);
            position = next;
            position3 = SmoothDamp(position3, target3, velocity3, c.smoothTime, kInf, c.dt);
            // The dot product is negative before the target, -25 at the start, and reaches 0 level
            // with it. A positive value means the position has passed it.
            ASSERT_LE(Dot(position3 - target3, target3), 1e-5f);  // never beyond the target
        }
        EXPECT_NEAR(position, 10, 1e-3f);
        ExpectNear(position3, target3, 1e-3f);
    }
}

// The target is 100 away, so 10 s at no more than 2 per second cannot reach it and the chase never
// slows for arrival. Starting from rest, the distance covered has to stay below 20.
TEST(SmoothDampTest, MaxSpeedLimitsTheChase) {
    float position = 0;
    float velocity = 0;
    Vector3 position3 = {0, 0, 0};
    Vector3 velocity3 = {0, 0, 0};
    for (int i = 0; i < 500; ++i) {
        position = SmoothDamp(position, 100, velocity, 1, 2, 0.02f);
        position3 = SmoothDamp(position3, {0, 100, 0}, velocity3, 1, 2, 0.02f);
        ASSERT_LE(velocity, 2.0f + 1e-4f);
        ASSERT_LE(velocity3.magnitude(), 2.0f + 1e-4f);
    }
    EXPECT_NEAR(velocity, 2, 0.05f);  // settles at maxSpeed after 10 s
    EXPECT_NEAR(velocity3.y, 2, 0.05f);
    EXPECT_LT(position, 20.0f);
}

TEST(SmoothDampTest, ZeroDeltaTimeStandsStill) {
    struct Case {
        float current, target, velocity;
    };
    // current == target is where the arrival step would divide 0 by 0.
    for (const Case c : {Case{0, 10, 5}, Case{10, 10, 0}, Case{3, 3, 2}, Case{-1, 4, 0}}) {
        float velocity = c.velocity;
        EXPECT_EQ(SmoothDamp(c.current, c.target, velocity, 0.5f, kInf, 0), c.current);
        EXPECT_EQ(velocity, c.velocity);

        Vector3 velocity3(0, c.velocity, 0);
        const Vector3 out =
            SmoothDamp({0, c.current, 0}, {0, c.target, 0}, velocity3, 0.5f, kInf, 0);
        EXPECT_EQ(out.y, c.current);
        EXPECT_EQ(velocity3.y, c.velocity);
        // Nothing else looks at x, where current, target and velocity are all 0, so NaN there
        // would otherwise go unnoticed.
        EXPECT_FALSE(std::isnan(out.x) || std::isnan(velocity3.x));
    }
}

// A smooth time of 0 must not lead to a division by zero. The value gets within 0.01 of the target
// in a single step and still does not pass it.
TEST(SmoothDampTest, TinySmoothTimeStaysFinite) {
    float velocity = 0;
    const float out = SmoothDamp(0, 10, velocity, 0, kInf, 0.02f);
    EXPECT_TRUE(std::isfinite(out) && std::isfinite(velocity));
    EXPECT_NEAR(out, 10, 0.01f);
    EXPECT_LE(out, 10.0f);
}

}  // namespace
}  // namespace sk
