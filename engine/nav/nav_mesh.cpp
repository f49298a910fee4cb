/*
 * Answers point and path queries on a finished mesh through Detour's query object. Both queries
 * raise their input by the surface offset to meet the voxelised heights and lower what Detour
 * returns, so callers deal in floor heights throughout. A polygon reference of 0 means nothing was
 * found, and becomes nullopt.
 */
#include "engine/nav/nav_mesh.h"

#include <cmath>

#include "engine/nav/internal/nav_mesh_detail.h"

namespace sk {
namespace {

// Bounds the polygons and the corners of one path. Detour keeps the start of a longer corridor, so
// such a path comes back incomplete.
constexpr int kMaxPathPolys = 256;
constexpr float kPathEndSearch[3] = {2, 2, 2};

}  // namespace

// Sums the straight legs: corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. No corners, or one,
// give 0.
float NavPath::length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        total += Distance(corners[i - 1], corners[i]);
    }
    return total;
}

NavMesh::NavMesh(std::unique_ptr<Detail> detail) : detail_(std::move(detail)) {}

// Defaulted here because unique_ptr needs the full Detail type to destroy it, and the header only
// declares it.
NavMesh::~NavMesh() = default;

std::optional<Vector3> NavMesh::ClosestPoint(Vector3 point, Vector3 searchHalfExtents) const {
    const float centre[3] = {point.x, point.y + detail_->surfaceOffset, point.z};
    const float extents[3] = {searchHalfExtents.x, searchHalfExtents.y, searchHalfExtents.z};
    dtPolyRef ref = 0;
    float nearest[3];
    detail_->query->findNearestPoly(centre, extents, &detail_->filter, &ref, nearest);
    // Detour takes every polygon whose bounds overlap the box: its nearest point may lie outside.
    for (int i = 0; ref && i < 3; ++i) {
        // The slack forgives rounding at the box's faces: with a half extent of 2, an offset of
        // 2.00005 passes and 2.001 fails.
        if (std::abs(nearest[i] - centre[i]) > extents[i] + 1e-4f) {
            ref = 0;
        }
    }
    if (!ref) {
        return std::nullopt;
    }
    return Vector3{nearest[0], nearest[1] - detail_->surfaceOffset, nearest[2]};
}

std::optional<NavPath> NavMesh::FindPath(Vector3 from, Vector3 to) const {
    const dtNavMeshQuery& query = *detail_->query;
    const float lift = detail_->surfaceOffset;
    const float startIn[3] = {from.x, from.y + lift, from.z};
    const float endIn[3] = {to.x, to.y + lift, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query.findNearestPoly(startIn, kPathEndSearch, &detail_->filter, &startRef, start);
    query.findNearestPoly(endIn, kPathEndSearch, &detail_->filter, &endRef, end);
    if (!startRef || !endRef) {
        return std::nullopt;
    }
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    query.findPath(startRef, endRef, start, end, &detail_->filter, polys, &polyCount,
                   kMaxPathPolys);
    if (polyCount == 0) {
        return std::nullopt;
    }
    NavPath path;
    // When the goal is out of reach Detour still returns the corridor to the polygon it found
    // nearest to it, so only the last polygon tells.
    path.complete = polys[polyCount - 1] == endRef;
    if (!path.complete) {
        // The end must lie on the corridor's last polygon for the straight path below, so it moves
        // to the point there closest to the goal.
        query.closestPointOnPoly(polys[polyCount - 1], endIn, end, nullptr);
    }
    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    query.findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                           kMaxPathPolys);
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back({corners[i * 3], corners[i * 3 + 1] - lift, corners[i * 3 + 2]});
    }
    return path;
}

}  // namespace sk
