/*
 * Registers the engine's types first, then runs each subsystem's list; a new subsystem needs its
 * own call here.
 */
#include "game/game_types.h"

#include "engine/content/type_registry.h"

namespace skirmish {

void RegisterGameTypes() {
    sk::RegisterEngineTypes();
    RegisterFlowTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterItemTypes();
    RegisterPresentationTypes();
    RegisterMetaTypes();
    RegisterToolsTypes();
    RegisterBoxTypes();
}

}  // namespace skirmish
