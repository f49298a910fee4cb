/*
 * Puts the crate and the bomb into the type registry, each under its own class name.
 */
#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/items/bomb_explosion.h"
#include "game/items/box_item_controller.h"

namespace skirmish {

void RegisterBoxTypes() {
    sk::TypeRegistry::Add<BoxItemController>("BoxItemController");
    sk::TypeRegistry::Add<BombExplosion>("BombExplosion");
}

}  // namespace skirmish
