// Level pieces the navigation tests build from.
#pragma once

#include <cmath>

#include "engine/nav/nav_box.h"

namespace sk::navtest {

// A 1-unit-thick floor, its top at `top`, `half` units from its centre to each edge.
inline NavBox Floor(float half = 20, float top = 0) {
    return {{0, top - 0.5f, 0}, Quaternion::identity(), {half, 0.5f, half}};
}

// A box standing on a y = 0 floor.
inline NavBox Block(Vector3 footCentre, Vector3 halfExtents, float yawDegrees = 0) {
    return {footCentre + Vector3{0, halfExtents.y, 0}, Quaternion::Euler(0, yawDegrees, 0),
            halfExtents};
}

// Horizontal distance from `p` to the footprint of an unrotated block; negative inside.
inline float FootprintDistance(const NavBox& b, Vector3 p) {
    const float dx = std::abs(p.x - b.centre.x) - b.halfExtents.x;
    const float dz = std::abs(p.z - b.centre.z) - b.halfExtents.z;
    if (dx <= 0 && dz <= 0) {
        return std::max(dx, dz);
    }
    return std::hypot(std::max(dx, 0.f), std::max(dz, 0.f));
}

}  // namespace sk::navtest
