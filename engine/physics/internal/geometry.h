// Exact tests between the physics volumes, in world units. Bullet only proposes candidates;
// these decide. Touching counts as overlapping: every "touches" test accepts a gap of up to
// kTouchSlop so that float rounding in rotated shapes does not turn a contact into a miss.
#pragma once

#include "engine/core/math.h"

namespace sk::geom {

inline constexpr float kTouchSlop = 1e-5f;  // world units

// A box by its centre, three orthonormal axes and the half size along each.
struct Obb {
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half;  // [>= 0]
};

// The points within `radius` of the segment a..b.
struct Capsule {
    Vector3 a, b;
    float radius = 0;  // [>= 0]
};

// An axis-aligned box by its lowest and highest corners.
struct Aabb {
    Vector3 min, max;
};

struct RayHit {
    float distance = 0;
    Vector3 normal;
};

// True when the box's own y axis is world up (turned about y only): an upright box and a
// standing capsule meet in closed form.
bool IsUpright(const Obb& box);
// True when the capsule's segment is vertical.
bool IsStanding(const Capsule& capsule);

Aabb Bounds(const Obb& box);
Aabb Bounds(const Capsule& capsule);
// Touching counts. Inline: the movers' sweeps ask it of every candidate.
inline bool Overlap(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

float SqrDistance(Vector3 p, const Obb& box);
Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b);

bool SphereTouches(Vector3 center, float radius, const Obb& box);
bool SphereTouches(Vector3 center, float radius, const Capsule& capsule);
bool Touch(const Obb& a, const Obb& b);
bool Touch(const Obb& box, const Capsule& capsule);

// First entry of the ray origin + t * dir (dir of length 1) into the volume for t in
// [0, maxDistance]. A ray that starts inside a volume does not hit it.
bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, const Obb& box, RayHit& hit);
bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, const Capsule& capsule, RayHit& hit);

}  // namespace sk::geom
