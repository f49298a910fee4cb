/*
 * Describes the renderer's shape, size and material to the schema under text names, and lets
 * callers find or recolour the first renderer of an object and its children.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace sk {

void Describe(EnumSchema<PrimitiveShape>& s) {
    s.Value("Box", PrimitiveShape::Box)
        .Value("Capsule", PrimitiveShape::Capsule)
        .Value("Sphere", PrimitiveShape::Sphere)
        .Value("Cylinder", PrimitiveShape::Cylinder)
        .Value("Quad", PrimitiveShape::Quad)
        .Value("Ring", PrimitiveShape::Ring);
}

void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
    s.Field("shape", &MeshRenderer::shape);
    s.Field("size", &MeshRenderer::size);
    s.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
}

MeshRenderer* FirstRenderer(const SceneObject& object) {
    return object.GetComponentInChildren<MeshRenderer>();
}

bool SetFirstRendererMaterial(const SceneObject& object, MaterialAsset* material) {
    // The search covers children too, so the renderer changed may sit on another object than the
    // one passed in.
    MeshRenderer* renderer = FirstRenderer(object);
    if (!renderer) {
        Log::Warning("no mesh renderer on " + object.name() + " or its children");
        return false;
    }
    // A null `material` is not refused: it replaces the old one and the call still returns true.
    renderer->sharedMaterial = material;
    return true;
}

}  // namespace sk
