/*
 * Hands Recast's polygon and detail meshes to Detour in three steps: pack them into one block of
 * data, build the navigation mesh on that block, then build a query on the mesh. A failure at any
 * step fills in the error and returns null, and the objects made so far are freed by their owning
 * pointers.
 */
#include "engine/nav/internal/detour_mesh.h"

#include <DetourNavMeshBuilder.h>

#include "engine/nav/internal/nav_mesh_detail.h"

namespace sk::nav {

std::unique_ptr<NavMesh::Detail> CreateDetourMesh(const rcPolyMesh& polys,
                                                  const rcPolyMeshDetail& detail,
                                                  const NavBuildSettings& settings,
                                                  std::string& error) {
    dtNavMeshCreateParams params = {};
    // These pointers are only borrowed: Detour copies the arrays while packing, so the Recast
    // meshes may go once this function returns.
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Agent sizes are in world units here, not in voxels as in Recast's own configuration.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = polys.cs;
    params.ch = polys.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "navigation mesh: Detour cannot pack a mesh of " + std::to_string(polys.nverts) +
                " vertices and " + std::to_string(polys.npolys) + " polygons";
        return nullptr;
    }
    auto result = std::make_unique<NavMesh::Detail>();
    result->mesh.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA makes the mesh the owner of data once init succeeds; before that the block
    // has to be freed by hand.
    if (!result->mesh || dtStatusFailed(result->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "navigation mesh: Detour could not take the packed mesh";
        return nullptr;
    }
    result->query.reset(dtAllocNavMeshQuery());
    if (!result->query || dtStatusFailed(result->query->init(result->mesh.get(), kQueryNodes))) {
        error = "navigation mesh: Detour could not make a query object";
        return nullptr;
    }
    result->surfaceOffset = settings.cellHeight;
    return result;
}

}  // namespace sk::nav
