#include "engine/content/type_registry.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_health.h"
#include "game/game_types.h"

namespace skirmish {

void RegisterEnemyTypes() {
    sk::TypeRegistry::Add<EnemyController>("EnemyController");
    sk::TypeRegistry::Add<EnemyHealth>("EnemyHealth");
    sk::TypeRegistry::Add<BossController>("BossController");
}

}  // namespace skirmish
