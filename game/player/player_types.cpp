/*
 * Adds the player's components and its gun and armour definitions to the type registry, each under
 * a string equal to its class name. The compiler does not tie the string to the class, so renaming
 * a class leaves its registered name unchanged until the string is edited too.
 */
#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/player/armor_so.h"
#include "game/player/bullet.h"
#include "game/player/gun_so.h"
#include "game/player/player_animations.h"
#include "game/player/player_armor_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_shoot.h"
#include "game/player/player_weapon_manager.h"

namespace skirmish {

void RegisterPlayerTypes() {
    sk::TypeRegistry::Add<PlayerMovementController>("PlayerMovementController");
    sk::TypeRegistry::Add<PlayerAnimations>("PlayerAnimations");
    sk::TypeRegistry::Add<GunSO>("GunSO");
    sk::TypeRegistry::Add<PlayerWeaponManager>("PlayerWeaponManager");
    sk::TypeRegistry::Add<Bullet>("Bullet");
    sk::TypeRegistry::Add<PlayerShoot>("PlayerShoot");
    sk::TypeRegistry::Add<ArmorSO>("ArmorSO");
    sk::TypeRegistry::Add<PlayerHealth>("PlayerHealth");
    sk::TypeRegistry::Add<PlayerArmorController>("PlayerArmorController");
}

}  // namespace skirmish
