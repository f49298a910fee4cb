#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/meta/ui_third_manager.h"

namespace skirmish {

void RegisterMetaTypes() {
    sk::TypeRegistry::Add<UIThirdManager>("UIThirdManager");
}

}  // namespace skirmish
