/*
 * Turns a rotated box into corners, triangles and the heights where a vertical line crosses it.
 * Corners and triangles share one numbering, in which each bit of a corner index picks a side on
 * one axis, so a face's corners are found by bit arithmetic. The crossing test needs no corners:
 * it moves the line into the box's own frame, where the faces are axis-aligned.
 */
#include "engine/nav/internal/box_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sk::nav {
namespace {

float Axis(Vector3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

Vector3 UnitAxis(int i) {
    return i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward();
}

}  // namespace

std::array<Vector3, 8> BoxCorners(const NavBox& box) {
    std::array<Vector3, 8> corners;
    const Vector3 h = box.halfExtents;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        corners[static_cast<size_t>(i)] = box.centre + box.rotation * local;
    }
    return corners;
}

void AppendBoxTriangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    const int base = static_cast<int>(verts.size() / 3);
    const std::array<Vector3, 8> corners = BoxCorners(box);
    auto at = [&corners](int i) { return corners[static_cast<size_t>(i)]; };
    for (const Vector3& c : corners) {
        verts.insert(verts.end(), {c.x, c.y, c.z});
    }
    for (int axis = 0; axis < 3; ++axis) {
        // b and c are the corner bits of the two other axes. For axis 0 they are 2 and 4, so side
        // 1 gives the quad 1, 3, 7, 5, a walk around the +x face.
        const int b = 1 << ((axis + 1) % 3);
        const int c = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const int s = side ? 1 << axis : 0;
            const int quad[4] = {s, s | b, s | b | c, s | c};
            const Vector3 outward = box.rotation * (UnitAxis(axis) * (side ? 1.f : -1.f));
            for (const auto& [i1, i2] : {std::pair{1, 2}, std::pair{2, 3}}) {
                int v0 = quad[0], v1 = quad[i1], v2 = quad[i2];
                const Vector3 normal = Cross(at(v1) - at(v0), at(v2) - at(v0));
                // Both faces of an axis are walked in the same order, so one of them comes out
                // facing inward; swapping two corners turns it around.
                if (Dot(normal, outward) < 0) {
                    std::swap(v1, v2);
                }
                tris.insert(tris.end(), {base + v0, base + v1, base + v2});
            }
        }
    }
}

std::optional<YRange> VerticalExtent(const NavBox& box, float x, float z) {
    // The line p(y) = (x, y, z) in the box's frame: origin + y * direction.
    const Quaternion toLocal = box.rotation.inverse();
    const Vector3 origin = toLocal * (Vector3{x, 0, z} - box.centre);
    const Vector3 direction = toLocal * Vector3::up();
    float lo = -INFINITY, hi = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float o = Axis(origin, i), d = Axis(direction, i), h = Axis(box.halfExtents, i);
        // The line runs parallel to this pair of faces, so there is nothing to divide by: it
        // either misses the box or is not limited by this axis.
        if (std::abs(d) < 1e-7f) {
            if (std::abs(o) > h) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // Keeps the overlap of the three ranges. The parameter is world y itself: an unrotated box
        // with centre y 2 and half height 1 has o = -2, which gives 1 to 3.
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    if (lo > hi) {
        return std::nullopt;
    }
    return YRange{lo, hi};
}

}  // namespace sk::nav
