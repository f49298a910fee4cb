/*
 * Adds the gun pickup to the type registry as a separate list.
 */
#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/items/gun_pickable.h"

namespace skirmish {

void RegisterGunItemTypes() {
    sk::TypeRegistry::Add<GunPickable>("GunPickable");
}

}  // namespace skirmish
