#include "engine/content/type_registry.h"
#include "game/game_types.h"

namespace skirmish {

void RegisterPresentationTypes() {}

}  // namespace skirmish
