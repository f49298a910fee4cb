#include "engine/physics/internal/geometry.h"

#include <algorithm>
#include <cmath>

namespace sk::geom {
namespace {

// How far an upright box's y axis may lean (its horizontal part): the error this leaves in a
// test is that times the other volume's height, far below the touch slop for game sizes.
constexpr float kUprightLean = 1e-6f;

constexpr float dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr float At(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vector3 ToLocal(Vector3 p, const Obb& box) {
    const Vector3 d = p - box.center;
    return {dot(d, box.axis[0]), dot(d, box.axis[1]), dot(d, box.axis[2])};
}

float SqrDistanceLocal(Vector3 p, Vector3 half) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::max(std::abs(At(p, i)) - At(half, i), 0.f);
        sum += excess * excess;
    }
    return sum;
}

float Square(float v) {
    return v * v;
}

// A standing segment beside an upright box: the gap across (in the box's plan) and the gap
// along y add up as the two legs of a right angle.
float SqrDistanceStanding(Vector3 a, Vector3 b, Vector3 half) {
    const float across = SqrDistanceLocal({a.x, 0, a.z}, half);
    const float below = -half.y - std::max(a.y, b.y);
    const float above = std::min(a.y, b.y) - half.y;
    const float along = std::max({below, above, 0.f});
    return across + along * along;
}

// Smallest t >= 0 with |m + t v| = radius, for m outside the sphere; false when it misses.
bool EnterSphere(Vector3 m, Vector3 v, float radius, float& t) {
    const float b = dot(m, v);
    const float c = dot(m, m) - radius * radius;
    const float disc = b * b - c;
    if (b > 0 || disc < 0) {
        return false;
    }
    t = std::max(-b - std::sqrt(disc), 0.f);
    return true;
}

}  // namespace

bool IsUpright(const Obb& box) {
    return std::abs(box.axis[1].x) <= kUprightLean && std::abs(box.axis[1].z) <= kUprightLean;
}

bool IsStanding(const Capsule& capsule) {
    return capsule.a.x == capsule.b.x && capsule.a.z == capsule.b.z;
}

Aabb Bounds(const Obb& box) {
    Vector3 reach;
    for (int i = 0; i < 3; ++i) {
        const Vector3 a = box.axis[i] * At(box.half, i);
        reach += {std::abs(a.x), std::abs(a.y), std::abs(a.z)};
    }
    return {box.center - reach, box.center + reach};
}

Aabb Bounds(const Capsule& capsule) {
    const Vector3 r{capsule.radius, capsule.radius, capsule.radius};
    const Vector3 lo{std::min(capsule.a.x, capsule.b.x), std::min(capsule.a.y, capsule.b.y),
                     std::min(capsule.a.z, capsule.b.z)};
    const Vector3 hi{std::max(capsule.a.x, capsule.b.x), std::max(capsule.a.y, capsule.b.y),
                     std::max(capsule.a.z, capsule.b.z)};
    return {lo - r, hi + r};
}

float SqrDistance(Vector3 p, const Obb& box) {
    return SqrDistanceLocal(ToLocal(p, box), box.half);
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = dot(ab, ab);
    if (len2 <= 0) {
        return a;
    }
    return a + ab * std::clamp(dot(p - a, ab) / len2, 0.f, 1.f);
}

bool SphereTouches(Vector3 center, float radius, const Obb& box) {
    return SqrDistance(center, box) <= Square(radius + kTouchSlop);
}

bool SphereTouches(Vector3 center, float radius, const Capsule& capsule) {
    const Vector3 d = center - ClosestOnSegment(center, capsule.a, capsule.b);
    return dot(d, d) <= Square(radius + capsule.radius + kTouchSlop);
}

// Separating axes: the 3 + 3 face normals and the 9 edge cross products. A small bias on the
// absolute rotation terms keeps near-parallel edges (cross product ~ 0) from reporting a gap.
bool Touch(const Obb& a, const Obb& b) {
    constexpr float kParallelBias = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallelBias;
        }
    }
    const Vector3 tw = b.center - a.center;
    const float t[3] = {dot(tw, a.axis[0]), dot(tw, a.axis[1]), dot(tw, a.axis[2])};
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};
    auto apart = [](float distance, float reach) {
        return std::abs(distance) > reach + kTouchSlop;
    };

    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (apart(t[i], ha[i] + rb)) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        if (apart(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j], ra + hb[j])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (apart(t[i2] * r[i1][j] - t[i1] * r[i2][j], ra + rb)) {
                return false;
            }
        }
    }
    return true;
}

// Otherwise the squared distance from the segment to the box is convex along the segment: a
// golden section search finds its minimum to well below the touch slop.
bool Touch(const Obb& box, const Capsule& capsule) {
    const Vector3 a = ToLocal(capsule.a, box);
    if (IsUpright(box) && IsStanding(capsule)) {
        return SqrDistanceStanding(a, ToLocal(capsule.b, box), box.half) <=
               Square(capsule.radius + kTouchSlop);
    }
    const Vector3 ab = ToLocal(capsule.b, box) - a;
    auto at = [&](float t) { return SqrDistanceLocal(a + ab * t, box.half); };
    constexpr float kInvPhi = 0.618034f;
    float lo = 0, hi = 1;
    float x1 = hi - kInvPhi, x2 = lo + kInvPhi;
    float f1 = at(x1), f2 = at(x2);
    for (int i = 0; i < 32; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = at(x2);
        }
    }
    const float best = std::min({f1, f2, at(0), at(1)});
    return best <= Square(capsule.radius + kTouchSlop);
}

bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, const Obb& box, RayHit& hit) {
    const Vector3 o = ToLocal(origin, box);
    const Vector3 d{dot(dir, box.axis[0]), dot(dir, box.axis[1]), dot(dir, box.axis[2])};
    float enter = -INFINITY, exit = INFINITY;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float oi = At(o, i), di = At(d, i), hi = At(box.half, i);
        if (std::abs(di) < 1e-12f) {
            if (std::abs(oi) > hi) {
                return false;
            }
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
    }
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > maxDistance) {
        return false;
    }
    hit.distance = enter;
    hit.normal = At(d, enterAxis) > 0 ? -box.axis[enterAxis] : box.axis[enterAxis];
    return true;
}

// The capsule is the union of a cylinder and two end spheres; from outside, the first entry
// into it is the first entry into any of them.
bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, const Capsule& capsule, RayHit& hit) {
    const float r = capsule.radius;
    const Vector3 toOrigin = origin - ClosestOnSegment(origin, capsule.a, capsule.b);
    if (dot(toOrigin, toOrigin) < r * r) {
        return false;
    }
    float best = INFINITY;
    float t = 0;
    if (EnterSphere(origin - capsule.a, dir, r, t)) {
        best = t;
    }
    if (EnterSphere(origin - capsule.b, dir, r, t)) {
        best = std::min(best, t);
    }
    const Vector3 axis = capsule.b - capsule.a;
    const float length = axis.magnitude();
    if (length > 0) {
        const Vector3 u = axis / length;
        const Vector3 m = origin - capsule.a;
        const Vector3 mPerp = m - u * dot(m, u);
        const Vector3 vPerp = dir - u * dot(dir, u);
        const float qa = dot(vPerp, vPerp);
        const float qb = dot(mPerp, vPerp);
        const float disc = qb * qb - qa * (dot(mPerp, mPerp) - r * r);
        if (qa > 1e-12f && qb <= 0 && disc >= 0) {
            const float tc = std::max((-qb - std::sqrt(disc)) / qa, 0.f);
            const float along = dot(m + dir * tc, u);
            if (along >= 0 && along <= length) {
                best = std::min(best, tc);
            }
        }
    }
    if (!(best <= maxDistance)) {
        return false;
    }
    const Vector3 point = origin + dir * best;
    hit.distance = best;
    hit.normal = (point - ClosestOnSegment(point, capsule.a, capsule.b)).normalized();
    return true;
}

}  // namespace sk::geom
