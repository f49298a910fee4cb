/*
 * Adds the four item components to the type registry, each under a string equal to its class name,
 * through the single call RegisterItemTypes.
 */
#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/items/armor.h"
#include "game/items/gun_pickable.h"
#include "game/items/heal_up_3d.h"
#include "game/items/money_script.h"

namespace skirmish {

void RegisterItemTypes() {
    sk::TypeRegistry::Add<GunPickable>("GunPickable");
    sk::TypeRegistry::Add<Armor>("Armor");
    sk::TypeRegistry::Add<HealUp3D>("HealUp3D");
    sk::TypeRegistry::Add<MoneyScript>("MoneyScript");
}

}  // namespace skirmish
