// The 3D pass: every enabled MeshView on an active object, as a primitive mesh in its
// material's colour under one directional light, seen through the camera; then the particles of
// every playing effect, as small translucent spheres.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/render/particle_burst.h"
#include "engine/camera/camera.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/mesh_view.h"
#include "engine/scene/engine.h"

namespace sk {

class MeshPass {
  public:
    // Needs a current GL 3.3 context; null with the reason in `error` if the shader fails.
    static std::unique_ptr<MeshPass> Create(std::string* error);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Into the current viewport, whose depth the caller has cleared.
    void Draw(const Engine& engine, const Camera& camera);

  private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned buffers[2] = {0, 0};
        int indexCount = 0;
    };
    struct Item {
        const MeshView* renderer;
        Color color;
        float depth;  // along the camera's forward axis
    };
    struct ParticleItem {
        Particle particle;
        float depth;
    };
    using MeshKey = std::tuple<PrimitiveShape, float, float, float>;

    MeshPass() = default;
    const GpuMesh& MeshFor(PrimitiveShape shape, Vector3 size);
    void DrawItem(const Item& item);
    void CollectParticles(const Engine& engine, const Transform& eye);
    void DrawParticle(const Particle& particle);

    unsigned program_ = 0;
    int modelLoc_ = -1, viewProjectionLoc_ = -1, normalMatrixLoc_ = -1, colorLoc_ = -1,
        lightLoc_ = -1, cameraLoc_ = -1, twoSidedLoc_ = -1;
    std::map<MeshKey, GpuMesh> meshes_;  // built on first use, one per shape and size
    std::vector<MeshView*> found_;       // scratch, kept to avoid a per-frame allocation
    std::vector<Item> opaque_, translucent_;
    std::vector<ParticleEffect*> effects_;  // scratch, like found_
    std::vector<ParticleItem> particles_;
};

}  // namespace sk
