// Exact sweeps of an upright capsule (the character mover's): how far it can travel along a line
// before it touches a box standing upright (turned about y only) or another upright capsule.
// Both reduce to a point moving against a rounded shape, so each is solved in closed form.
#pragma once

#include "engine/physics/internal/geometry.h"

namespace sk::geom {

struct SweepHit {
    float distance = 0;  // world units along the motion [0, reach]
    Vector3 normal;      // unit, from the obstacle toward the moving capsule
};

// The first touch of `moving` (upright: a straight below b) translated by dir * t, t in
// [0, reach], dir of length 1. A capsule that already touches or overlaps the obstacle hits it
// at distance 0, with the normal that would part them. `box` must be upright (IsUpright), `other`
// too.
bool Sweep(const Capsule& moving, Vector3 dir, float reach, const Obb& box, SweepHit& hit);
bool Sweep(const Capsule& moving, Vector3 dir, float reach, const Capsule& other, SweepHit& hit);

}  // namespace sk::geom
