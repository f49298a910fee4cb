/*
 * Fills the type registry: the types named here go in first, then the world and presentation areas
 * add their own lists.
 */
#include "engine/engine_types.h"

#include "engine/content/material_asset.h"
#include "engine/content/sprite_asset.h"
#include "engine/content/type_registry.h"
#include "engine/scene/follow.h"

namespace sk {

void RegisterEngineTypes() {
    TypeRegistry::Add<SpriteAsset>("sprite");
    TypeRegistry::Add<MaterialAsset>("material");
    TypeRegistry::Add<Follow>("Follow");
    RegisterWorldTypes();
    RegisterPresentationTypes();
}

}  // namespace sk
