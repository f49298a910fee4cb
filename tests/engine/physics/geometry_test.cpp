// The exact volume tests near their boundary, against an independent reference: the closest
// points of two convex volumes found by alternating projections. Random pairs are slid along
// the line between their closest points until 2 mm apart (must not touch) and 2 mm into each
// other (must touch): faces, edges and corners of every kind meet among them.
#include "engine/physics/internal/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace sk::geom {
namespace {

constexpr float kMargin = 2e-3f;

Vector3 Project(Vector3 p, const Obb& box) {
    const Vector3 d = p - box.center;
    const float half[3] = {box.half.x, box.half.y, box.half.z};
    Vector3 out = box.center;
    for (int i = 0; i < 3; ++i) {
        out += box.axis[i] * std::clamp(Dot(d, box.axis[i]), -half[i], half[i]);
    }
    return out;
}

Vector3 Project(Vector3 p, const Capsule& capsule) {
    const Vector3 core = ClosestOnSegment(p, capsule.a, capsule.b);
    const float length = Distance(p, core);
    return length <= capsule.radius ? p : core + (p - core) * (capsule.radius / length);
}

void Shift(Obb& box, Vector3 by) {
    box.center += by;
}

void Shift(Capsule& capsule, Vector3 by) {
    capsule.a += by;
    capsule.b += by;
}

// Closest points a on `first` and b on `second`; false when the search did not settle.
template <class B>
bool ClosestPoints(const Obb& first, const B& second, Vector3& a, Vector3& b) {
    a = first.center;
    b = Project(a, second);
    int still = 0;
    for (int i = 0; i < 20000 && still < 3; ++i) {
        const Vector3 na = Project(b, first);
        const Vector3 nb = Project(na, second);
        still = Distance(na, a) < 1e-7f && Distance(nb, b) < 1e-7f ? still + 1 : 0;
        a = na;
        b = nb;
    }
    return still == 3;
}

struct Random {
    std::mt19937 engine{20240611};
    float Range(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(engine);
    }
    Vector3 Point(float extent) {
        return {Range(-extent, extent), Range(-extent, extent), Range(-extent, extent)};
    }
    Obb Box() {
        const Quaternion q = Quaternion::Euler(Range(0, 360), Range(0, 360), Range(0, 360));
        Obb box;
        box.center = Point(2);
        box.axis[0] = q * Vector3::right();
        box.axis[1] = q * Vector3::up();
        box.axis[2] = q * Vector3::forward();
        box.half = {Range(0.05f, 1), Range(0.05f, 1), Range(0.05f, 1)};
        return box;
    }
    Capsule Pill() { return {Point(2), Point(2), Range(0.05f, 0.6f)}; }
    // Turned about y only, as the level's boxes and trigger volumes mostly are.
    Obb UprightBox() {
        const Quaternion q = Quaternion::Euler(0, Range(0, 360), 0);
        Obb box = Box();
        box.axis[0] = q * Vector3::right();
        box.axis[1] = q * Vector3::up();
        box.axis[2] = q * Vector3::forward();
        return box;
    }
    // A character's capsule: its segment vertical.
    Capsule StandingPill() {
        const Vector3 foot = Point(2);
        return {foot, foot + Vector3{0, Range(0, 2), 0}, Range(0.05f, 0.6f)};
    }
};

template <class B, class Make, class MakeBox>
void ExpectTouchAtTheBoundary(Make make, MakeBox makeBox) {
    Random random;
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        const Obb box = makeBox(random);
        const B other = make(random);
        Vector3 a, b;
        if (!ClosestPoints(box, other, a, b) || Distance(a, b) < 0.05f) {
            continue;  // unsettled, or already (nearly) meeting
        }
        const float gap = Distance(a, b);
        const Vector3 toward = (a - b) / gap;
        B apart = other;
        Shift(apart, toward * (gap - kMargin));
        B into = other;
        Shift(into, toward * (gap + kMargin));
        EXPECT_FALSE(Touch(box, apart)) << "pair " << i;
        EXPECT_TRUE(Touch(box, into)) << "pair " << i;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

Obb AnyBox(Random& r) {
    return r.Box();
}

TEST(PhysicsExactTests, BoxAgainstBoxAtTheBoundary) {
    ExpectTouchAtTheBoundary<Obb>([](Random& r) { return r.Box(); }, AnyBox);
}

TEST(PhysicsExactTests, BoxAgainstCapsuleAtTheBoundary) {
    ExpectTouchAtTheBoundary<Capsule>([](Random& r) { return r.Pill(); }, AnyBox);
}

TEST(PhysicsExactTests, UprightBoxAgainstStandingCapsuleAtTheBoundary) {
    ExpectTouchAtTheBoundary<Capsule>([](Random& r) { return r.StandingPill(); },
                                      [](Random& r) { return r.UprightBox(); });
}

}  // namespace
}  // namespace sk::geom
