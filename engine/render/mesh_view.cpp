/*
 * Gives the schema the text names of the shapes and of the view's fields, and finds the first view
 * under an object to swap its material.
 */
#include "engine/render/mesh_view.h"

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

// The strings are the field names the schema knows, kept apart from the member names.
void MeshView::Describe(Schema<MeshView>& s) {
    s.Field("shape", &MeshView::shape);
    s.Field("size", &MeshView::size);
    s.Field("material", &MeshView::material);
}

MeshView* FirstRenderer(const SceneObject& object) {
    return object.GetComponentInChildren<MeshView>();
}

bool SetFirstRendererMaterial(const SceneObject& object, MaterialAsset* material) {
    MeshView* renderer = FirstRenderer(object);
    if (!renderer) {
        Log::Warning("no mesh renderer on " + object.name() + " or its children");
        return false;
    }
    // Only this view's reference changes; the asset it pointed to before is not edited, so its
    // other users keep their look.
    renderer->material = material;
    return true;
}

}  // namespace sk
