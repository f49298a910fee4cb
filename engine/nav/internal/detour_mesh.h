// Packs a Recast polygon mesh into Detour's mesh and query objects.
#pragma once

#include <memory>
#include <string>

#include "engine/nav/nav_mesh.h"

struct rcPolyMesh;
struct rcPolyMeshDetail;

namespace sk::nav {

// Null, with the reason in `error`, when Detour cannot take the mesh.
std::unique_ptr<NavMesh::Detail> CreateDetourMesh(const rcPolyMesh& polys,
                                                  const rcPolyMeshDetail& detail,
                                                  const NavBuildSettings& settings,
                                                  std::string& error);

}  // namespace sk::nav
