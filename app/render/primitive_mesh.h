// Triangle meshes of the primitive shapes a MeshView names, built on the CPU at the
// renderer's size: centred on the local origin, spanning `size` (see mesh_view.h).
// Normals point out of the surface (into the hole for a ring's inner wall).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_view.h"

namespace sk {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit length
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, three per face
};

// The ring's hole, as a fraction of its outer diameter.
inline constexpr float kRingInnerFraction = 0.8f;

// Empty when an extent the shape spans is not positive (a quad ignores z, a ring's thickness
// may be 0).
MeshData BuildPrimitive(PrimitiveShape shape, Vector3 size);

}  // namespace sk
