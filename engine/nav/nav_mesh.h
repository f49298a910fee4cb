// The navigation mesh of a level: walkable polygons built from its solid boxes, and the queries
// that run on it. Heights it reports are those of the floor itself, not of the voxel above it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_box.h"
#include "engine/nav/nav_build_settings.h"

namespace sk {

class NavMesh;

struct NavBuildResult {
    std::unique_ptr<NavMesh> mesh;  // null on failure
    std::string error;              // why the build failed; empty on success
    explicit operator bool() const { return mesh != nullptr; }
};

struct NavPath {
    std::vector<Vector3> corners;  // from the start to the end, both included
    bool complete = false;         // false: the end is the nearest reachable point
    float length() const;
};

class NavMesh {
  public:
    // Rasterizes every triangle of every box, keeps surfaces no steeper than the slope limit
    // and cuts each box's volume out of whatever lies under it. Fails, with the reason, on no
    // boxes, bad settings or boxes, or when nothing walkable is left.
    static NavBuildResult Build(const std::vector<NavBox>& boxes, const NavBuildSettings& settings);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The point of the mesh nearest `point` within a box of `searchHalfExtents` around it.
    std::optional<Vector3> ClosestPoint(Vector3 point, Vector3 searchHalfExtents) const;
    // The shortest path between the mesh points nearest both ends (searched within 2 world
    // units); nullopt when either end has no mesh near it.
    std::optional<NavPath> FindPath(Vector3 from, Vector3 to) const;

    // Detour's mesh and query objects; only the engine's navigation code includes its header.
    struct Detail;
    Detail& detail() const { return *detail_; }

  private:
    explicit NavMesh(std::unique_ptr<Detail> detail);

    std::unique_ptr<Detail> detail_;
};

}  // namespace sk
