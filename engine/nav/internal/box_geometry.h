// Plain geometry of a navigation box: its corners, its triangles and where a vertical line
// crosses it. No Recast types here, so tests can check it directly.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/nav/nav_box.h"

namespace sk::nav {

struct YRange {
    float min = 0, max = 0;
};

// Corner i has the +x half extent when bit 0 is set, +y for bit 1, +z for bit 2.
std::array<Vector3, 8> BoxCorners(const NavBox& box);

// Appends the box's 8 corners (x, y, z floats) and its 12 triangles (corner indices offset by
// the vertices already there), each wound so that (b - a) x (c - a) points out of the box:
// the winding Recast reads slopes from.
void AppendBoxTriangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris);

// The heights where the vertical line through (x, z) enters and leaves the box.
std::optional<YRange> VerticalExtent(const NavBox& box, float x, float z);

}  // namespace sk::nav
