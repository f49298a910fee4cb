// What a NavMesh holds: Detour's mesh, a query object on it and the filter every search uses.
#pragma once

#include "engine/nav/internal/recast_ptr.h"
#include "engine/nav/nav_mesh.h"

namespace sk {

namespace nav {
// Every walkable polygon carries this flag; Detour's default filter then lets searches in.
constexpr unsigned short kWalkableFlag = 1;
// Node pool of the mesh's own queries (FindPath, ClosestPoint).
constexpr int kQueryNodes = 2048;
}  // namespace nav

struct NavMesh::Detail {
    nav::RecastPtr<dtNavMesh> mesh;
    nav::RecastPtr<dtNavMeshQuery> query;
    dtQueryFilter filter;
    // Recast puts the surface one voxel above the floor it came from; positions read from
    // Detour are lowered by this, positions given to it raised.
    float surfaceOffset = 0;
};

}  // namespace sk
