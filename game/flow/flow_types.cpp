#include "engine/content/type_registry.h"
#include "game/game_types.h"

namespace skirmish {

void RegisterFlowTypes() {}

}  // namespace skirmish
