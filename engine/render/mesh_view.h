// A primitive shape and the material it is drawn with. Nothing here draws: the window reads
// these.
#pragma once

#include "engine/content/material_asset.h"
#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {

class SceneObject;

enum class PrimitiveShape { Box, Capsule, Sphere, Cylinder, Quad, Ring };
void Describe(EnumSchema<PrimitiveShape>& s);

class MeshView : public Component {
  public:
    PrimitiveShape shape = PrimitiveShape::Box;
    // Full extents of the shape along its local x, y, z, before the transform's scale. A quad
    // stands in the local x-y plane and ignores z; a ring lies flat in the x-z plane, x and z
    // its outer diameter and y its thickness.
    Vector3 size = Vector3::one();
    // A shared asset: never copied per renderer, so recolouring it recolours every user.
    Ref<MaterialAsset> material;

    static void Describe(Schema<MeshView>& s);
};

// The first renderer on `object` or its active descendants, depth first in child order; the
// body a flash or a highlight recolours.
MeshView* FirstRenderer(const SceneObject& object);

// Puts `material` on the first renderer of `object`; false (with a warning) when there is none.
bool SetFirstRendererMaterial(const SceneObject& object, MaterialAsset* material);

}  // namespace sk
