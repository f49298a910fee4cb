/*
 * Writes boxes into the heightfield in two passes: first the surface triangles of all boxes, which
 * carry the walkable areas, then a solid fill for each box, which carries none. The triangles are
 * gathered into one mesh, marked by slope, thinned out and handed to Recast in a single call. The
 * fill works cell by cell from the box's exact geometry and does not use the triangles.
 */
#include "engine/nav/internal/box_rasterizer.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/internal/box_geometry.h"

namespace sk::nav {
namespace {

// A face that looks straight down, the bottom of an upright box, lies on the cells of the box's
// top, where the box's sides and volume fill cover its span: Recast would only merge it away.
bool LooksStraightDown(const float* a, const float* b, const float* c) {
    // The y component of (b - a) x (c - a); below zero the face looks down. The heights must match
    // exactly, so the underside of a tilted box is kept.
    const float ny = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
    return a[1] == b[1] && b[1] == c[1] && ny < 0;
}

// The boxes' triangles less those looking straight down, with their areas.
void KeepRasterizedTriangles(const std::vector<float>& verts, std::vector<int>& tris,
                             std::vector<unsigned char>& areas) {
    size_t kept = 0;
    for (size_t t = 0; t < areas.size(); ++t) {
        const int* tri = &tris[3 * t];
        if (LooksStraightDown(&verts[3 * static_cast<size_t>(tri[0])],
                              &verts[3 * static_cast<size_t>(tri[1])],
                              &verts[3 * static_cast<size_t>(tri[2])])) {
            continue;
        }
        std::copy(tri, tri + 3, &tris[3 * kept]);
        // Areas move together with their triangles, so entry t of one list still belongs to
        // triangle t of the other.
        areas[kept++] = areas[t];
    }
    tris.resize(3 * kept);
    areas.resize(kept);
}

}  // namespace

bool FillBoxVolume(rcContext& context, rcHeightfield& field, const NavBox& box, int walkableClimb) {
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (const Vector3& c : BoxCorners(box)) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.z);
        maxZ = std::max(maxZ, c.z);
    }
    const float cs = field.cs, ch = field.ch;
    // The cell range is cut to the field. For a box wholly outside it the first index ends up
    // above the last, and the loops add nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor((minX - field.bmin[0]) / cs)));
    const int x1 =
        std::min(field.width - 1, static_cast<int>(std::floor((maxX - field.bmin[0]) / cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((minZ - field.bmin[2]) / cs)));
    const int z1 =
        std::min(field.height - 1, static_cast<int>(std::floor((maxZ - field.bmin[2]) / cs)));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // Only the cell's centre is tested, so a cell whose edge the box merely grazes gets no
            // fill.
            const float cx = field.bmin[0] + (static_cast<float>(x) + 0.5f) * cs;
            const float cz = field.bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
            const std::optional<YRange> range = VerticalExtent(box, cx, cz);
            if (!range) {
                continue;
            }
            // Heights from here on are counted in voxels above the field's floor.
            const float lo = (range->min - field.bmin[1]) / ch;
            const float hi = (range->max - field.bmin[1]) / ch;
            if (hi < 0 || lo > RC_SPAN_MAX_HEIGHT) {
                continue;
            }
            // Rounds outward to whole voxels: with ch 0.2 and the field's floor at 0, heights 0.3
            // to 0.9 become 1.5 to 4.5 and the span 1 to 5. The smin + 1 below gives a flat box a
            // span one voxel high, since a span needs its top above its bottom.
            const int smin = std::clamp(static_cast<int>(std::floor(lo)), 0, RC_SPAN_MAX_HEIGHT);
            const int smax =
                std::clamp(static_cast<int>(std::ceil(hi)), smin + 1, RC_SPAN_MAX_HEIGHT);
            if (!rcAddSpan(&context, field, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), RC_NULL_AREA, walkableClimb)) {
                return false;
            }
        }
    }
    return true;
}

bool RasterizeBoxes(rcContext& context, rcHeightfield& field, const std::vector<NavBox>& boxes,
                    float maxSlopeDegrees, int walkableClimb) {
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavBox& box : boxes) {
        AppendBoxTriangles(box, verts, tris);
    }
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = static_cast<int>(tris.size() / 3);
    // Triangles start out unwalkable because rcMarkWalkableTriangles sets only those flat enough
    // and leaves the others as they are.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, maxSlopeDegrees, verts.data(), vertCount, tris.data(),
                            triCount, areas.data());
    // Must follow the marking, which fills one area per triangle. The vertices stay untouched, so
    // vertCount and the remaining indices still hold.
    KeepRasterizedTriangles(verts, tris, areas);
    if (!rcRasterizeTriangles(&context, verts.data(), vertCount, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), field, walkableClimb)) {
        return false;
    }
    // Stops at the first box whose fill fails; the field then keeps whatever was added before.
    return std::all_of(boxes.begin(), boxes.end(), [&](const NavBox& box) {
        return FillBoxVolume(context, field, box, walkableClimb);
    });
}

}  // namespace sk::nav
