#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/player/gun_so.h"
#include "game/player/player_animations.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_weapon_manager.h"

namespace skirmish {

void RegisterPlayerTypes() {
    sk::TypeRegistry::Add<PlayerMovementController>("PlayerMovementController");
    sk::TypeRegistry::Add<PlayerAnimations>("PlayerAnimations");
    sk::TypeRegistry::Add<GunSO>("GunSO");
    sk::TypeRegistry::Add<PlayerWeaponManager>("PlayerWeaponManager");
}

}  // namespace skirmish
