/*
 * Ties the enemy classes to the names they are looked up by, components in one registry and
 * animation state behaviours in another. It keeps no state of its own and has to run before
 * anything looks up one of these names. A new enemy class needs its own line here, in the block
 * that matches its kind.
 */
#include "engine/anim/state_behaviour_registry.h"
#include "engine/content/type_registry.h"
#include "game/enemies/anmaiton_event_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_movement.h"
#include "game/enemies/enemy_shooting.h"
#include "game/enemies/enemy_target_finder.h"
#include "game/enemies/enemy_weapon_manager.h"
#include "game/enemies/states/enemy_attacking_to_player.h"
#include "game/enemies/states/enemy_idle_state.h"
#include "game/enemies/states/enemy_patrolling_state.h"
#include "game/enemies/states/enemy_player_chasing_state.h"
#include "game/enemies/states/run_and_search_state.h"
#include "game/enemies/states/run_for_pickable_item.h"
#include "game/game_types.h"

namespace skirmish {

void RegisterEnemyTypes() {
    // Each string repeats its class name exactly, odd spelling included; changing a string alone
    // would break lookups that use the old name.
    sk::TypeRegistry::Add<EnemyController>("EnemyController");
    sk::TypeRegistry::Add<EnemyHealth>("EnemyHealth");
    sk::TypeRegistry::Add<BossController>("BossController");
    sk::TypeRegistry::Add<EnemyTargetFinder>("EnemyTargetFinder");
    sk::TypeRegistry::Add<EnemyMovement>("EnemyMovement");
    sk::TypeRegistry::Add<EnemyShooting>("EnemyShooting");
    sk::TypeRegistry::Add<EnemyWeaponManager>("EnemyWeaponManager");
    sk::TypeRegistry::Add<AnmaitonEventController>("AnmaitonEventController");

    sk::StateBehaviourRegistry::Add<EnemyIdleState>("EnemyIdleState");
    sk::StateBehaviourRegistry::Add<EnemyPatrollingState>("EnemyPatrollingState");
    sk::StateBehaviourRegistry::Add<EnemyPlayerChasingState>("EnemyPlayerChasingState");
    sk::StateBehaviourRegistry::Add<EnemyAttackingToPlayer>("EnemyAttackingToPlayer");
    sk::StateBehaviourRegistry::Add<RunAndSearchState>("RunAndSearchState");
    sk::StateBehaviourRegistry::Add<RunForPickableItem>("RunForPickableItem");
}

}  // namespace skirmish
