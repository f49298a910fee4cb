// How the navigation mesh is voxelised and for what size of agent. Distances in world units.
#pragma once

namespace sk {

struct NavBuildSettings {
    float cellSize = 0.3f;       // horizontal voxel size [> 0]
    float cellHeight = 0.2f;     // vertical voxel size [> 0]
    float agentHeight = 2.f;     // clearance an agent needs under a ceiling [> 0]
    float agentRadius = 0.5f;    // the mesh keeps this far from walls and ledges [>= 0]
    float agentMaxClimb = 0.4f;  // highest step an agent walks up [>= 0]
    float agentMaxSlope = 45.f;  // steepest walkable surface, degrees [0, 90)
    // Walkable islands smaller than this are dropped (box tops an agent cannot reach).
    float minRegionArea = 5.f;  // square world units [>= 0]

    friend bool operator==(const NavBuildSettings&, const NavBuildSettings&) = default;
};

}  // namespace sk
