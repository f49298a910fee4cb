#include "engine/physics/internal/capsule_sweep.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sk::geom {
namespace {

constexpr float dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr float At(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

constexpr float& Slot(Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vector3 Middle(const Capsule& c) {
    return (c.a + c.b) * 0.5f;
}

float HalfSegment(const Capsule& c) {
    return (c.b.y - c.a.y) * 0.5f;
}

// The nearest point of the box [-e, e] to p.
Vector3 ClampToBox(Vector3 p, Vector3 e) {
    return {std::clamp(p.x, -e.x, e.x), std::clamp(p.y, -e.y, e.y), std::clamp(p.z, -e.z, e.z)};
}

// For a point inside the box [-e, e]: the outward normal of the face it is nearest to.
Vector3 NearestFace(Vector3 p, Vector3 e) {
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        if (At(e, i) - std::abs(At(p, i)) < At(e, best) - std::abs(At(p, best))) {
            best = i;
        }
    }
    Vector3 n;
    Slot(n, best) = At(p, best) < 0 ? -1.f : 1.f;
    return n;
}

// The first touch of the point p + t u with the box [-e, e] rounded by r (its sum with a sphere
// of radius r), in the box's own frame. The box grown by r holds the rounded one, and its entry
// point is the touch unless it lies beside an edge or a corner: there the edge's cylinder, a
// capsule of radius r around the edge, decides.
bool SweepPointRoundedBox(Vector3 p, Vector3 u, float reach, Vector3 e, float r, SweepHit& hit) {
    const Vector3 off = p - ClampToBox(p, e);
    const float gap2 = dot(off, off);
    if (gap2 <= r * r) {
        hit.distance = 0;
        hit.normal = gap2 > 0 ? off / std::sqrt(gap2) : NearestFace(p, e);
        return true;
    }
    float enter = 0, exit = reach;
    for (int i = 0; i < 3; ++i) {
        const float pi = At(p, i), ui = At(u, i), grown = At(e, i) + r;
        if (std::abs(ui) < 1e-12f) {
            if (std::abs(pi) > grown) {
                return false;
            }
            continue;
        }
        float t1 = (-grown - pi) / ui, t2 = (grown - pi) / ui;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) {
            return false;
        }
    }
    const Vector3 q = p + u * enter;
    Vector3 corner;
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
        const float qi = At(q, i), ei = At(e, i);
        Slot(corner, i) = qi < 0 ? -ei : ei;
        outside += std::abs(qi) > ei ? 1 : 0;
    }
    if (outside <= 1) {
        const Vector3 face = q - ClampToBox(q, e);
        hit.distance = enter;
        hit.normal = outside == 1 ? face.normalized() : NearestFace(q, e);
        return true;
    }
    // Beside an edge (two axes outside) only that edge can be met; beside a corner, any of the
    // three edges that leave it.
    bool found = false;
    for (int k = 0; k < 3; ++k) {
        const bool inside = std::abs(At(q, k)) <= At(e, k);
        if (outside == 2 && !inside) {
            continue;
        }
        Vector3 far = corner;
        Slot(far, k) = -At(corner, k);
        RayHit ray;
        if (Raycast(p, u, reach, Capsule{corner, far, r}, ray) &&
            (!found || ray.distance < hit.distance)) {
            hit.distance = ray.distance;
            hit.normal = ray.normal;
            found = true;
        }
    }
    return found;
}

}  // namespace

// The box grown by the capsule's segment is the box taller by its half length: sweeping the
// capsule is sweeping its middle point against that box rounded by its radius.
bool Sweep(const Capsule& moving, Vector3 dir, float reach, const Obb& box, SweepHit& hit) {
    const Vector3 e{box.half.x, box.half.y + HalfSegment(moving), box.half.z};
    const Vector3 d = Middle(moving) - box.center;
    const Vector3 p{dot(d, box.axis[0]), dot(d, box.axis[1]), dot(d, box.axis[2])};
    const Vector3 u{dot(dir, box.axis[0]), dot(dir, box.axis[1]), dot(dir, box.axis[2])};
    if (!SweepPointRoundedBox(p, u, reach, e, moving.radius, hit)) {
        return false;
    }
    const Vector3 n = hit.normal;
    hit.normal = box.axis[0] * n.x + box.axis[1] * n.y + box.axis[2] * n.z;
    return true;
}

// Two upright capsules touch when the middle of one comes within the sum of the radii of a
// vertical segment as long as both segments together, around the middle of the other: the
// point meets the side of that standing capsule in the plan, or one of its end spheres.
bool Sweep(const Capsule& moving, Vector3 dir, float reach, const Capsule& other, SweepHit& hit) {
    const float h = HalfSegment(moving) + HalfSegment(other);
    const float r = moving.radius + other.radius;
    const Vector3 p = Middle(moving) - Middle(other);
    const Vector3 off{p.x, p.y - std::clamp(p.y, -h, h), p.z};
    if (dot(off, off) <= r * r) {
        hit.distance = 0;
        const Vector3 n = off.normalized();
        hit.normal = n == Vector3::zero() ? -dir : n;
        return true;
    }
    // The column: the infinite vertical cylinder that holds that capsule.
    const float a = dir.x * dir.x + dir.z * dir.z;
    const float b = p.x * dir.x + p.z * dir.z;
    const float c = p.x * p.x + p.z * p.z - r * r;
    const float disc = b * b - a * c;
    const bool inColumn = c <= 0;
    if (!inColumn && (a <= 1e-12f || b >= 0 || disc < 0)) {
        return false;  // never enters the column
    }
    float t = 0;
    if (!inColumn) {
        t = (-b - std::sqrt(disc)) / a;
        if (t > reach) {
            return false;
        }
        if (std::abs(p.y + dir.y * t) <= h) {
            hit.distance = t;
            hit.normal = Vector3{p.x + dir.x * t, 0, p.z + dir.z * t} / r;
            return true;
        }
    }
    // In the column above or below the segment: the end sphere on that side is met first.
    const Vector3 end{0, p.y + dir.y * t > 0 ? h : -h, 0};
    RayHit ray;
    if (!Raycast(p, dir, reach, Capsule{end, end, r}, ray)) {
        return false;
    }
    hit.distance = ray.distance;
    hit.normal = ray.normal;
    return true;
}

}  // namespace sk::geom
